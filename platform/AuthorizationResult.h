/*
 * Holds what an online authorization came back with, as plain values that are set one by one and
 * read back later, on top of the error code, message and reference inherited from the base. A
 * fresh object reports an error through hasError() until setErrorCode(0) is called, whatever else
 * has been filled in. Nothing is checked or derived here, so a reader tells a missing value by its
 * default: an empty string, a null pointer, NotSet or not-a-date-time.
 */
#pragma once

#include "AuthorizationBaseResponseMessage.h"
#include "AuthorizationResultCardDetails.h"
#include "EftPaymentEnumerations.h"
#include "EmvResult.h"
#include "PaymentChannelDetails.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <memory>
#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The outcome of an online authorization as the host keeps it. The payment keeps the result
// of its authorization, and a later reversal or settlement reads it back.
class AuthorizationResult : public AuthorizationBaseResponseMessage
{
public:
    // Leaves the payment id empty for good, since there is no setter for it; only assigning
    // another result to this one can change it.
    AuthorizationResult() = default;
    // Explicit, so a plain string never turns silently into a result. The id is taken by value and
    // moved in, which spares a copy when the caller passes a temporary.
    explicit AuthorizationResult(std::string paymentId) : paymentId_(std::move(paymentId)) {}

    // The payment this result was made for (empty for a result not tied to a payment).
    std::string const& getPaymentId() const { return paymentId_; }

    // The string getters return references into this object: take a copy if the value must outlive
    // it or must survive a later setter call.
    std::string const& getAuthorizationCode() const { return authorizationCode_; }
    boost::posix_time::ptime getAuthorizationDateTime() const { return authorizationDateTime_; }
    AuthorizationEntityType getAuthorizationEntity() const { return authorizationEntity_; }
    // House number and postcode results are kept apart, so one can hold an outcome while the other
    // is still NotSet.
    AddressVerificationSystemResultType getAddressVerificationSystemHouseNumberResult() const { return avsHouseNumberResult_; }
    AddressVerificationSystemResultType getAddressVerificationSystemPostcodeResult() const { return avsPostcodeResult_; }
    std::string const& getCardAcceptorDisplayData() const { return cardAcceptorDisplayData_; }
    std::string const& getCardAcceptorPrinterData() const { return cardAcceptorPrinterData_; }
    // May be null, so check before use. The pointer is shared with the result and its copies: a
    // change made through it shows in all of them.
    std::shared_ptr<AuthorizationResultCardDetails> getCardDetails() const { return cardDetails_; }
    CardSecurityCodeResultType getCardSecurityCodeResult() const { return cardSecurityCodeResult_; }
    // A separate id from getPaymentId(): this one can be set at any time, that one only at
    // construction.
    std::string const& getElectronicFundsTransferPaymentId() const { return electronicFundsTransferPaymentId_; }
    std::shared_ptr<EmvResult> getEmvResult() const { return emvResult_; }
    std::string const& getMerchantTokenId() const { return merchantTokenId_; }
    std::shared_ptr<PaymentChannelDetails> getPaymentChannelDetails() const { return paymentChannelDetails_; }
    std::string const& getPinPadData() const { return pinPadData_; }
    std::string const& getPreauthorizationReference() const { return preauthorizationReference_; }
    RecurringPaymentDeclineResultType getRecurringPaymentDeclineResult() const { return recurringPaymentDeclineResult_; }
    std::string const& getReferralNumber() const { return referralNumber_; }
    // Text, so a code such as "05" keeps its leading zero. hasError() doesn't look at it, only at
    // the inherited error code.
    std::string const& getResponseCode() const { return responseCode_; }
    std::string const& getAcquirerReferenceData() const { return acquirerReferenceData_; }
    std::string const& getSchemeReferenceData() const { return schemeReferenceData_; }

    void setAuthorizationCode(std::string const& value) { authorizationCode_ = value; }
    void setAuthorizationDateTime(boost::posix_time::ptime const& value) { authorizationDateTime_ = value; }
    void setAuthorizationEntity(AuthorizationEntityType value) { authorizationEntity_ = value; }
    void setAddressVerificationSystemHouseNumberResult(AddressVerificationSystemResultType value) { avsHouseNumberResult_ = value; }
    void setAddressVerificationSystemPostcodeResult(AddressVerificationSystemResultType value) { avsPostcodeResult_ = value; }
    void setCardAcceptorDisplayData(std::string const& value) { cardAcceptorDisplayData_ = value; }
    void setCardAcceptorPrinterData(std::string const& value) { cardAcceptorPrinterData_ = value; }
    // Replaces the pointer, not the object behind it: holders of the earlier details keep those
    // unchanged. Passing null clears them.
    void setCardDetails(std::shared_ptr<AuthorizationResultCardDetails> value) { cardDetails_ = std::move(value); }
    void setCardSecurityCodeResult(CardSecurityCodeResultType value) { cardSecurityCodeResult_ = value; }
    void setElectronicFundsTransferPaymentId(std::string const& value) { electronicFundsTransferPaymentId_ = value; }
    void setEmvResult(std::shared_ptr<EmvResult> value) { emvResult_ = std::move(value); }
    void setMerchantTokenId(std::string const& value) { merchantTokenId_ = value; }
    void setPaymentChannelDetails(std::shared_ptr<PaymentChannelDetails> value) { paymentChannelDetails_ = std::move(value); }
    void setPinPadData(std::string const& value) { pinPadData_ = value; }
    void setPreauthorizationReference(std::string const& value) { preauthorizationReference_ = value; }
    void setRecurringPaymentDeclineResult(RecurringPaymentDeclineResultType value) { recurringPaymentDeclineResult_ = value; }
    void setReferralNumber(std::string const& value) { referralNumber_ = value; }
    void setResponseCode(std::string const& value) { responseCode_ = value; }
    void setAcquirerReferenceData(std::string const& value) { acquirerReferenceData_ = value; }
    void setSchemeReferenceData(std::string const& value) { schemeReferenceData_ = value; }

private:
    std::string paymentId_;
    std::string authorizationCode_;
    boost::posix_time::ptime authorizationDateTime_; // not-a-date-time until authorized
    // The enumerations start at NotSet so that a result never received can be told from one that
    // was.
    AuthorizationEntityType authorizationEntity_ = AuthorizationEntityType::NotSet;
    AddressVerificationSystemResultType avsHouseNumberResult_ = AddressVerificationSystemResultType::NotSet;
    AddressVerificationSystemResultType avsPostcodeResult_ = AddressVerificationSystemResultType::NotSet;
    std::string cardAcceptorDisplayData_;
    std::string cardAcceptorPrinterData_;
    std::shared_ptr<AuthorizationResultCardDetails> cardDetails_;
    CardSecurityCodeResultType cardSecurityCodeResult_ = CardSecurityCodeResultType::NotSet;
    std::string electronicFundsTransferPaymentId_;
    std::shared_ptr<EmvResult> emvResult_;
    std::string merchantTokenId_;
    std::shared_ptr<PaymentChannelDetails> paymentChannelDetails_;
    std::string pinPadData_;
    std::string preauthorizationReference_;
    RecurringPaymentDeclineResultType recurringPaymentDeclineResult_ = RecurringPaymentDeclineResultType::NotSet;
    std::string referralNumber_;
    std::string responseCode_;
    std::string acquirerReferenceData_;
    std::string schemeReferenceData_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
