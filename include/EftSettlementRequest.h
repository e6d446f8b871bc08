#pragma once

#include "AuthenticationDetails.h"
#include "ContactlessDetails.h"
#include "DonationDetails.h"
#include "EftSettlementAmounts.h"
#include "EftSettlementCardDetails.h"
#include "EftSettlementDynamicCurrencyConversionDetails.h"
#include "EftSettlementEmvDetails.h"
#include "EftSettlementPaymentChannelDetails.h"
#include "EftSettlementReversalRequestDetails.h"
#include "EftSettlementTokenDetails.h"

#include <EftPayment.h>
#include <EftPaymentEnumerations.h>
#include <PaymentEnumerations.h>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include <string>

namespace ServerClient
{

// One settlement request, independent of the wire: built once from the host's authorized EFT
// payment, completed with the send attempt and the signed authentication details, then
// converted into the wire message. Every member but the attempt count is optional, and the
// wire conversion decides which present values reach the gateway. It keeps no reference into
// the payment.
class EftSettlementRequest
{
public:
    // Every member absent: for callers that assemble a request themselves. A request built
    // from a payment always carries its transaction id.
    EftSettlementRequest() = default;
    // Not explicit: host code may initialise a request straight from the payment.
    EftSettlementRequest(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

    // Fills the amounts and the currency-conversion offer from the payment. When the
    // cardholder accepted the conversion the amounts are the cardholder's; the offer is
    // always described in the merchant's currency.
    void setSettlementAmounts(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

    // The request type the authentication details name and the signature covers.
    std::string getType() const;

    // A copy fit for a log: encrypted card data, key id, IV, token and signature replaced by
    // a text naming the field and its length.
    EftSettlementRequest getLoggableCopy() const;

    // Returned by value and not optional: 0 is also what a request reports when no attempt was
    // ever set.
    int getSendAttempts() const { return sendAttempts_; }
    // This getter and those below return a reference into the request, so it must not outlive it:
    // a reference taken from getLoggableCopy().getAuthCode() dangles once the statement ends. Test
    // the optional before dereferencing it; reading an empty one with * is undefined, while
    // value() throws.
    boost::optional<boost::uuids::uuid> const& getRequestId() const { return requestId_; }
    boost::optional<AuthenticationDetails> const& getAuthenticationDetails() const { return authenticationDetails_; }
    boost::optional<EftSettlementPaymentChannelDetails> const& getPaymentChannelDetails() const { return paymentChannelDetails_; }
    boost::optional<EftSettlementAmounts> const& getAmounts() const { return amounts_; }
    // Testing the optional asks for presence, not for a non-zero number: after
    // setMerchantDepartmentId(0) the test is true and the value is 0.
    boost::optional<int> const& getMerchantDepartmentId() const { return merchantDepartmentId_; }
    boost::optional<boost::posix_time::ptime> const& getTransactionDateTimeUtc() const { return transactionDateTimeUtc_; }
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationEntityType> const& getAuthorizationEntity() const { return authorizationEntity_; }
    boost::optional<std::string> const& getReasonOnlineCode() const { return reasonOnlineCode_; }
    boost::optional<std::string> const& getAuthCode() const { return authCode_; }
    boost::optional<std::string> const& getResponseCode() const { return responseCode_; }
    boost::optional<TransactionProcessor::Payments::CaptureModeType> const& getCaptureMode() const { return captureMode_; }
    boost::optional<EftSettlementCardDetails> const& getCardDetails() const { return cardDetails_; }
    boost::optional<TransactionProcessor::Payments::CardholderEngagementMethodType> const& getCardholderEngagementMethod() const { return cardholderEngagementMethod_; }
    boost::optional<TransactionProcessor::Payments::CardholderVerificationMethodType> const& getCvm() const { return cvm_; }
    boost::optional<int> const& getCountryId() const { return countryId_; }
    // Spelled as the callers know it.
    boost::optional<boost::uuids::uuid> const& getTranscationId() const { return transactionId_; }
    // Needs two questions, since the optional converts to true whenever a value is present. After
    // setSettle(false), "if (getSettle())" is taken although the flag is false; dereference it to
    // read the flag. The same holds for getReferred().
    boost::optional<bool> const& getSettle() const { return settle_; }
    boost::optional<std::string> const& getPaymentId() const { return paymentId_; }
    boost::optional<bool> const& getReferred() const { return referred_; }
    boost::optional<TransactionProcessor::Payments::AuthorizationType> const& getAuthType() const { return authType_; }
    boost::optional<std::string> const& getSchemeReferenceData() const { return schemeReferenceData_; }
    // Hands out the token as stored. Code that writes to a log should read it from
    // getLoggableCopy() instead.
    boost::optional<EftSettlementTokenDetails> const& getTokenDetails() const { return tokenDetails_; }
    boost::optional<TransactionProcessor::Payments::RejectReasonType> const& getRejectionReason() const { return rejectionReason_; }
    boost::optional<DonationDetails> const& getDonationDetails() const { return donationDetails_; }
    boost::optional<EftSettlementDynamicCurrencyConversionDetails> const& getDynamicCurrencyConversionDetails() const { return dynamicCurrencyConversionDetails_; }
    boost::optional<EftSettlementEmvDetails> const& getEmvDetails() const { return emvDetails_; }
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::AddressVerificationSystemResultType> const& getAvsPostcodeResult() const { return avsPostcodeResult_; }
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::AddressVerificationSystemResultType> const& getAvsHouseNumberResult() const { return avsHouseNumberResult_; }
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::CardSecurityCodeResultType> const& getCardSecurityCodeResult() const { return cardSecurityCodeResult_; }
    boost::optional<ContactlessDetails> const& getContactlessDetails() const { return contactlessDetails_; }
    boost::optional<EftSettlementReversalRequestDetails> const& getReversalRequestDetails() const { return reversalRequestDetails_; }
    boost::optional<std::string> const& getMerchantReference() const { return merchantReference_; }

    // The setters from here on store a copy without any check, and there is no locking, so a
    // request shared between threads needs outside synchronisation while one of them runs.
    void setSendAttempts(int value) { sendAttempts_ = value; }
    // Takes the same type as setTransactionId, so the compiler does not notice the two ids being
    // exchanged.
    void setRequestId(boost::uuids::uuid const& value) { requestId_ = value; }
    // Only stores the details: nothing is signed here, and a later change to another member does
    // not renew a signature already stored.
    void setAuthenticationDetails(AuthenticationDetails const& value) { authenticationDetails_ = value; }
    // Replaces the whole group. To change one field, such as the trace number, copy the value out
    // of the getter, alter the copy and pass it back here.
    void setPaymentChannelDetails(EftSettlementPaymentChannelDetails const& value) { paymentChannelDetails_ = value; }
    // Leaves the currency-conversion offer as it was, unlike setSettlementAmounts, which fills
    // both from the payment. A caller using this one has to see that the offer still matches the
    // new amounts.
    void setAmounts(EftSettlementAmounts const& value) { amounts_ = value; }
    void setMerchantDepartmentId(int value) { merchantDepartmentId_ = value; }
    // A ptime carries no time zone, so the caller must convert to UTC first; a local time would be
    // stored unnoticed. A not_a_date_time value counts as present.
    void setTransactionDateTimeUtc(boost::posix_time::ptime const& value) { transactionDateTimeUtc_ = value; }
    void setAuthorizationEntity(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationEntityType value) { authorizationEntity_ = value; }
    // An empty text makes the member present, not absent. No setter here takes a value away again,
    // so a caller without a value should skip the call.
    void setReasonOnlineCode(std::string const& value) { reasonOnlineCode_ = value; }
    void setAuthCode(std::string const& value) { authCode_ = value; }
    void setResponseCode(std::string const& value) { responseCode_ = value; }
    // Stores the mode alone; applyCaptureMode, which works from a payment, is not run, so other
    // members keep their values.
    void setCaptureMode(TransactionProcessor::Payments::CaptureModeType value) { captureMode_ = value; }
    void setCardDetails(EftSettlementCardDetails const& value) { cardDetails_ = value; }
    void setCardholderEngagementMethod(TransactionProcessor::Payments::CardholderEngagementMethodType value) { cardholderEngagementMethod_ = value; }
    void setCvm(TransactionProcessor::Payments::CardholderVerificationMethodType value) { cvm_ = value; }
    void setCountryId(int value) { countryId_ = value; }
    void setTransactionId(boost::uuids::uuid const& value) { transactionId_ = value; }
    void setSettle(bool value) { settle_ = value; }
    void setPaymentId(std::string const& value) { paymentId_ = value; }
    void setReferred(bool value) { referred_ = value; }
    void setAuthType(TransactionProcessor::Payments::AuthorizationType value) { authType_ = value; }
    void setSchemeReferenceData(std::string const& value) { schemeReferenceData_ = value; }
    void setTokenDetails(EftSettlementTokenDetails const& value) { tokenDetails_ = value; }
    void setRejectionReason(TransactionProcessor::Payments::RejectReasonType value) { rejectionReason_ = value; }
    void setDonationDetails(DonationDetails const& value) { donationDetails_ = value; }
    void setDynamicCurrencyConversionDetails(EftSettlementDynamicCurrencyConversionDetails const& value) { dynamicCurrencyConversionDetails_ = value; }
    void setEmvDetails(EftSettlementEmvDetails const& value) { emvDetails_ = value; }
    // Shares its parameter type with setAvsHouseNumberResult, so swapping the postcode and house
    // number results compiles without complaint.
    void setAvsPostcodeResult(TransactionProcessor::Payments::ElectronicFundsTransfer::AddressVerificationSystemResultType value) { avsPostcodeResult_ = value; }
    void setAvsHouseNumberResult(TransactionProcessor::Payments::ElectronicFundsTransfer::AddressVerificationSystemResultType value) { avsHouseNumberResult_ = value; }
    void setCardSecurityCodeResult(TransactionProcessor::Payments::ElectronicFundsTransfer::CardSecurityCodeResultType value) { cardSecurityCodeResult_ = value; }
    void setContactlessDetails(ContactlessDetails const& value) { contactlessDetails_ = value; }
    void setMerchantReference(std::string const& value) { merchantReference_ = value; }

private:
    // This helper and the three after it return nothing and receive the payment as const, so
    // whatever they work out ends up in the members below. Being private, they cannot be used to
    // refresh a request from outside.
    void takeVoiceReferral(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);
    void takeAuthorizationResult(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);
    void takeSettleFlag(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);
    void applyCaptureMode(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

    // The initialiser is needed because a plain int would otherwise be left indeterminate by the
    // defaulted constructor; the optionals below start empty on their own.
    int sendAttempts_ = 0;
    boost::optional<boost::uuids::uuid> requestId_;
    boost::optional<AuthenticationDetails> authenticationDetails_;
    boost::optional<EftSettlementPaymentChannelDetails> paymentChannelDetails_;
    boost::optional<EftSettlementAmounts> amounts_;
    boost::optional<int> merchantDepartmentId_;
    boost::optional<boost::posix_time::ptime> transactionDateTimeUtc_;
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationEntityType> authorizationEntity_;
    boost::optional<std::string> reasonOnlineCode_;
    // Kept as text, like the response code, so that leading zeros survive: "012" and "12" stay
    // different codes.
    boost::optional<std::string> authCode_;
    boost::optional<std::string> responseCode_;
    boost::optional<TransactionProcessor::Payments::CaptureModeType> captureMode_;
    // The implicit copy of a request takes this along unmasked. A new member with sensitive
    // content likewise has to be handled in getLoggableCopy(), or it would reach the log in clear.
    boost::optional<EftSettlementCardDetails> cardDetails_;
    boost::optional<TransactionProcessor::Payments::CardholderEngagementMethodType> cardholderEngagementMethod_;
    boost::optional<TransactionProcessor::Payments::CardholderVerificationMethodType> cvm_;
    boost::optional<int> countryId_;
    boost::optional<boost::uuids::uuid> transactionId_;
    boost::optional<bool> settle_;
    boost::optional<std::string> paymentId_;
    boost::optional<bool> referred_;
    boost::optional<TransactionProcessor::Payments::AuthorizationType> authType_;
    boost::optional<std::string> schemeReferenceData_;
    boost::optional<EftSettlementTokenDetails> tokenDetails_;
    boost::optional<TransactionProcessor::Payments::RejectReasonType> rejectionReason_;
    boost::optional<DonationDetails> donationDetails_;
    // May be in another currency than amounts_: after an accepted conversion the amounts are the
    // cardholder's while this stays in the merchant's, so the two must not be added or compared
    // directly.
    boost::optional<EftSettlementDynamicCurrencyConversionDetails> dynamicCurrencyConversionDetails_;
    boost::optional<EftSettlementEmvDetails> emvDetails_;
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::AddressVerificationSystemResultType> avsPostcodeResult_;
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::AddressVerificationSystemResultType> avsHouseNumberResult_;
    boost::optional<TransactionProcessor::Payments::ElectronicFundsTransfer::CardSecurityCodeResultType> cardSecurityCodeResult_;
    boost::optional<ContactlessDetails> contactlessDetails_;
    // Has a getter but no public setter, so a caller assembling a request by hand cannot ask for a
    // reversal. Only presence matters: the struct is empty and its values always compare equal, so
    // two such optionals differ only when one is absent.
    boost::optional<EftSettlementReversalRequestDetails> reversalRequestDetails_;
    boost::optional<std::string> merchantReference_;
};

} // namespace ServerClient
