/*
 * Holds the fields of one authorization request as plain values behind one-line getters and
 * setters. The constructor takes the host's payment; before each send, the caller sets the attempt
 * number and the authentication details on the same object, and the conversion to the wire message
 * reads it through the getters. Nearly all fields are boost::optional, so a field that was not
 * supplied stays distinguishable from one holding zero, false or an empty string. The signature
 * depends on getType and on the stamped time, so the details have to be stamped and signed before
 * they are stored here.
 */
#pragma once

#include "AuthenticationDetails.h"
#include "ContactlessDetails.h"
#include "DonationDetails.h"
#include "EftAuthorizationAmounts.h"
#include "EftAuthorizationCardDetails.h"
#include "EftAuthorizationCardholderDetails.h"
#include "EftAuthorizationDynamicCurrencyConversionDetails.h"
#include "EftAuthorizationEmvDetails.h"
#include "EftAuthorizationOnlinePinDetails.h"
#include "EftAuthorizationPaymentChannelDetails.h"
#include "EftAuthorizationReversalRequestDetails.h"
#include "EftAuthorizationTokenDetails.h"

#include <EftPayment.h>
#include <EftPaymentEnumerations.h>
#include <PaymentEnumerations.h>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include <string>

namespace ServerClient
{

// One online authorization request, independent of the wire: built once from the host's
// EFT payment, completed per send attempt with the attempt number and signed authentication
// details, then converted into the wire message. It keeps no reference into the payment.
class EftAuthorizationRequest
{
public:
    // Not explicit: host code may initialise a request straight from the payment.
    EftAuthorizationRequest(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

    // Fills the amounts and the currency-conversion offer. When the cardholder accepted the
    // conversion, the amounts are those of the cardholder's currency.
    void setAuthorizationAmounts(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

    // The request type the authentication details name and the signature covers.
    std::string getType() const;

    // A copy fit for a log: encrypted card data, key ids, the IV, the token, the PIN data and
    // the signature replaced by a text naming the field and its length.
    EftAuthorizationRequest getLoggableCopy() const;

    // A plain int with no absent state: it reads 0 until a number is stored.
    int getSendAttempts() const { return sendAttempts_; }
    // Like the other getters that return a const reference, this refers to the member itself. A
    // held reference sees later setter calls and must not outlive the request. In particular, a
    // reference taken from the temporary that getLoggableCopy returns dangles once that full
    // expression ends; keep the copy in a variable first.
    boost::optional<AuthenticationDetails> const& getAuthenticationDetails() const { return authenticationDetails_; }
    boost::optional<EftAuthorizationPaymentChannelDetails> const& getPaymentChannelDetails() const { return paymentChannelDetails_; }
    boost::optional<EftAuthorizationAmounts> const& getAmounts() const { return amounts_; }
    boost::optional<int> const& getMerchantDepartmentId() const { return merchantDepartmentId_; }
    // Not an optional, unlike its neighbours: absence shows as not-a-date-time, so test
    // is_not_a_date_time() before formatting the value.
    boost::posix_time::ptime getTransactionDateTimeUtc() const { return transactionDateTimeUtc_; }
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationEntityType> const& getAuthorizationEntity() const { return authorizationEntity_; }
    // Test the optional first and the text second: a present value may still be an empty string,
    // and dereferencing an absent one breaks boost::optional's precondition.
    boost::optional<std::string> const& getReasonOnlineCode() const { return reasonOnlineCode_; }
    boost::optional<std::string> const& getAuthCode() const { return authCode_; }
    boost::optional<TransactionProcessor::Payments::CaptureModeType> const& getCaptureMode() const { return captureMode_; }
    // Returns the details as stored, without masking. Code that logs them has to read them from
    // getLoggableCopy instead; the same holds for the token details and the authentication
    // details.
    boost::optional<EftAuthorizationCardDetails> const& getCardDetails() const { return cardDetails_; }
    boost::optional<EftAuthorizationCardholderDetails> const& getCardholderDetails() const { return cardholderDetails_; }
    boost::optional<TransactionProcessor::Payments::CardholderEngagementMethodType> const& getCardholderEngagementMethod() const { return cardholderEngagementMethod_; }
    boost::optional<TransactionProcessor::Payments::CardholderVerificationMethodType> const& getCvm() const { return cvm_; }
    boost::optional<int> const& getCountryId() const { return countryId_; }
    // Spelled as the callers know it.
    boost::optional<boost::uuids::uuid> const& getTranscationId() const { return transactionId_; }
    boost::optional<std::string> const& getPaymentId() const { return paymentId_; }
    // Three states: absent, false and true. After setReferred(false), a bare `if
    // (request.getReferred())` is taken, because it tests presence; the answer itself is
    // `*request.getReferred()`.
    boost::optional<bool> const& getReferred() const { return referred_; }
    boost::optional<TransactionProcessor::Payments::AuthorizationType> const& getAuthType() const { return authType_; }
    boost::optional<std::string> const& getSchemeReferenceData() const { return schemeReferenceData_; }
    boost::optional<EftAuthorizationTokenDetails> const& getTokenDetails() const { return tokenDetails_; }
    boost::optional<TransactionProcessor::Payments::RejectReasonType> const& getRejectionReason() const { return rejectionReason_; }
    boost::optional<DonationDetails> const& getDonationDetails() const { return donationDetails_; }
    boost::optional<EftAuthorizationDynamicCurrencyConversionDetails> const& getDynamicCurrencyConversionDetails() const { return dynamicCurrencyConversionDetails_; }
    boost::optional<EftAuthorizationEmvDetails> const& getEmvDetails() const { return emvDetails_; }
    boost::optional<ContactlessDetails> const& getContactlessDetails() const { return contactlessDetails_; }
    // Has no matching setter: callers can read these details, but filling them is left to the
    // class's own code.
    boost::optional<EftAuthorizationReversalRequestDetails> const& getReversalRequestDetails() const { return reversalRequestDetails_; }
    boost::optional<std::string> const& getMerchantReference() const { return merchantReference_; }

    // Stores the number it is given and does not count up, so the caller has to advance it from
    // one attempt to the next.
    void setSendAttempts(int value) { sendAttempts_ = value; }
    // Stores a copy, so stamping or signing the caller's object afterwards does not reach the
    // request. The signed text includes the request time, so a new stamp for a retry needs a new
    // signature and another call here.
    void setAuthenticationDetails(AuthenticationDetails const& value) { authenticationDetails_ = value; }
    void setPaymentChannelDetails(EftAuthorizationPaymentChannelDetails const& value) { paymentChannelDetails_ = value; }
    // Replaces the amounts alone and leaves the currency-conversion details as they were. Where
    // the two must stay in step, setAuthorizationAmounts fills both from the payment.
    void setAmounts(EftAuthorizationAmounts const& value) { amounts_ = value; }
    // Any int makes the field present, 0 included. Like the other one-line setters for optional
    // fields, it offers no way back to absent.
    void setMerchantDepartmentId(int value) { merchantDepartmentId_ = value; }
    void setTransactionDateTimeUtc(boost::posix_time::ptime const& value) { transactionDateTimeUtc_ = value; }
    void setAuthorizationEntity(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationEntityType value) { authorizationEntity_ = value; }
    void setReasonOnlineCode(std::string const& value) { reasonOnlineCode_ = value; }
    void setAuthCode(std::string const& value) { authCode_ = value; }
    void setCaptureMode(TransactionProcessor::Payments::CaptureModeType value) { captureMode_ = value; }
    void setCardDetails(EftAuthorizationCardDetails const& value) { cardDetails_ = value; }
    void setCardholderDetails(EftAuthorizationCardholderDetails const& value) { cardholderDetails_ = value; }
    void setCardholderEngagementMethod(TransactionProcessor::Payments::CardholderEngagementMethodType value) { cardholderEngagementMethod_ = value; }
    void setCvm(TransactionProcessor::Payments::CardholderVerificationMethodType value) { cvm_ = value; }
    void setCountryId(int value) { countryId_ = value; }
    // The counterpart of getTranscationId, despite the different spelling; both use
    // transactionId_.
    void setTransactionId(boost::uuids::uuid const& value) { transactionId_ = value; }
    void setPaymentId(std::string const& value) { paymentId_ = value; }
    void setReferred(bool value) { referred_ = value; }
    void setAuthType(TransactionProcessor::Payments::AuthorizationType value) { authType_ = value; }
    void setSchemeReferenceData(std::string const& value) { schemeReferenceData_ = value; }
    void setTokenDetails(EftAuthorizationTokenDetails const& value) { tokenDetails_ = value; }
    void setRejectionReason(TransactionProcessor::Payments::RejectReasonType value) { rejectionReason_ = value; }
    void setDonationDetails(DonationDetails const& value) { donationDetails_ = value; }
    void setDynamicCurrencyConversionDetails(EftAuthorizationDynamicCurrencyConversionDetails const& value) { dynamicCurrencyConversionDetails_ = value; }
    void setEmvDetails(EftAuthorizationEmvDetails const& value) { emvDetails_ = value; }
    void setContactlessDetails(ContactlessDetails const& value) { contactlessDetails_ = value; }
    void setMerchantReference(std::string const& value) { merchantReference_ = value; }

private:
    // This helper and the next receive the payment as an argument because the request keeps no
    // reference to it. Neither is const, so they can write their results into the members.
    void applyCaptureMode(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);
    void buildReversalRequestDetails(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

    int sendAttempts_ = 0;
    // The members are held by value, so copying a request copies its contents, and getLoggableCopy
    // can replace texts in its copy without changing the request that is sent. A new member
    // holding secret material needs the same replacement there, or it reaches the log in clear.
    boost::optional<AuthenticationDetails> authenticationDetails_;
    boost::optional<EftAuthorizationPaymentChannelDetails> paymentChannelDetails_;
    boost::optional<EftAuthorizationAmounts> amounts_;
    boost::optional<int> merchantDepartmentId_;
    // Default construction gives not-a-date-time, which serves as the unset state in place of an
    // optional.
    boost::posix_time::ptime transactionDateTimeUtc_;
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationEntityType> authorizationEntity_;
    boost::optional<std::string> reasonOnlineCode_;
    boost::optional<std::string> authCode_;
    boost::optional<TransactionProcessor::Payments::CaptureModeType> captureMode_;
    boost::optional<EftAuthorizationCardDetails> cardDetails_;
    boost::optional<EftAuthorizationCardholderDetails> cardholderDetails_;
    boost::optional<TransactionProcessor::Payments::CardholderEngagementMethodType> cardholderEngagementMethod_;
    boost::optional<TransactionProcessor::Payments::CardholderVerificationMethodType> cvm_;
    boost::optional<int> countryId_;
    boost::optional<boost::uuids::uuid> transactionId_;
    boost::optional<std::string> paymentId_;
    boost::optional<bool> referred_;
    boost::optional<TransactionProcessor::Payments::AuthorizationType> authType_;
    boost::optional<std::string> schemeReferenceData_;
    boost::optional<EftAuthorizationTokenDetails> tokenDetails_;
    boost::optional<TransactionProcessor::Payments::RejectReasonType> rejectionReason_;
    boost::optional<DonationDetails> donationDetails_;
    // Belongs with amounts_: when the cardholder accepted the conversion, setAuthorizationAmounts
    // puts the cardholder's currency amounts there, so the two are to be read together.
    boost::optional<EftAuthorizationDynamicCurrencyConversionDetails> dynamicCurrencyConversionDetails_;
    boost::optional<EftAuthorizationEmvDetails> emvDetails_;
    boost::optional<ContactlessDetails> contactlessDetails_;
    boost::optional<EftAuthorizationReversalRequestDetails> reversalRequestDetails_;
    // Kept for the host's own use only: PIN data and the pre-authorization reference never
    // go on the wire, so there are no accessors.
    boost::optional<EftAuthorizationOnlinePinDetails> onlinePinDetails_;
    boost::optional<std::string> preauthorizationReference_;
    // The note above on host-only data does not extend to this field, which has both a getter and
    // a setter.
    boost::optional<std::string> merchantReference_;
};

} // namespace ServerClient
