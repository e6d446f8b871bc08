/*
 * Holds one card payment as plain state: the queries of IPayment are answered from fields, and
 * further getters add the card-specific records that the interface does not offer. Setters store
 * what they are given without checks, and none touches another field, so whoever fills the payment
 * keeps the fields consistent. Detail records sit behind shared pointers, so a getter hands out
 * the record itself, not a snapshot. Nothing here locks, so use from several threads needs outside
 * synchronisation.
 */
#pragma once

#include "AmountDetails.h"
#include "AuthorizationResult.h"
#include "CardDetails.h"
#include "CardholderDetails.h"
#include "DynamicCurrencyConversionDetails.h"
#include "EmvDetails.h"
#include "IPayment.h"
#include "OnlinePinDetails.h"
#include "PaymentDeviceDetails.h"
#include "ReversalDetails.h"
#include "TokenDetails.h"
#include "VoiceReferralResult.h"

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string>
#include <vector>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// A card payment processed by electronic funds transfer: read for its authorization, its
// reversal and its settlement. A record the payment does not have is a null pointer.
class Payment : public IPayment
{
public:
    // Explicit, so that a string is not converted to a payment implicitly. Without an argument the
    // identifier stays empty until setId is called.
    explicit Payment(std::string id = {}) : id_(std::move(id)) {}

    std::string getId() const override { return id_; }
    boost::uuids::uuid getTransactionId() const override { return transactionId_; }
    // Answers not_a_date_time until the time is set; test for that before formatting the value or
    // calculating with it.
    boost::posix_time::ptime getTransactionDateTimeUtc() const override { return transactionDateTimeUtc_; }
    // Shares ownership: a caller that changes the record through this pointer changes it for the
    // payment and for every other holder. Null until set, so check before dereferencing.
    std::shared_ptr<AmountDetails> getAmountDetails() const override { return amountDetails_; }
    std::shared_ptr<CardDetails> getCardDetails() const override { return cardDetails_; }
    CaptureModeType getCaptureMode() const override { return captureMode_; }
    CardholderEngagementMethodType getCardholderEngagementMethod() const override { return engagementMethod_; }
    CardholderVerificationMethodType getCardholderVerificationMethod() const override { return verificationMethod_; }
    AuthorizationType getAuthorizationType() const override { return authorizationType_; }
    int getMerchantDepartmentId() const override { return merchantDepartmentId_; }
    int getCountryId() const override { return countryId_; }
    std::string getMerchantReference() const override { return merchantReference_; }
    // A plain flag, independent of the reversal list: setting it adds no entry, and adding an
    // entry does not raise it. Whoever fills the payment has to keep the two in step.
    bool isReversalRequested() const override { return reversalRequested_; }
    PaymentStatus getStatus() const override { return status_; }
    RejectReasonType getRejectReason() const override { return rejectReason_; }
    int getAcquirerId() const override { return acquirerId_; }
    int getPaymentChannelId() const override { return paymentChannelId_; }
    int getPaymentChannelCounter() const override { return paymentChannelCounter_; }

    // Returns a reference into the payment, unlike the string queries of IPayment, which return
    // copies. The reference dies with the payment and shows the new text after the matching
    // setter, so copy it if it must outlast either.
    std::string const& getPreauthorizationReference() const { return preauthorizationReference_; }
    std::string const& getReasonOnlineCode() const { return reasonOnlineCode_; }
    std::string const& getCardAcceptorNumber() const { return cardAcceptorNumber_; }
    std::string const& getTerminalIdentifier() const { return terminalIdentifier_; }
    int getSystemTraceAuditNumber() const { return systemTraceAuditNumber_; }
    std::shared_ptr<TokenDetails> getTokenDetails() const { return tokenDetails_; }
    std::shared_ptr<CardholderDetails> getCardholderDetails() const { return cardholderDetails_; }
    std::shared_ptr<EmvDetails> getEmvDetails() const { return emvDetails_; }
    std::shared_ptr<OnlinePinDetails> getOnlinePinDetails() const { return onlinePinDetails_; }
    // Null and a record whose indicator is still NotSet are different states; a reader has to
    // handle both before using the rate or the amounts.
    std::shared_ptr<DynamicCurrencyConversionDetails> getDynamicCurrencyConversionDetails() const { return dccDetails_; }
    std::shared_ptr<PaymentDeviceDetails> getPaymentDeviceDetails() const { return deviceDetails_; }
    // The result of the payment's earlier authorization, if it was authorized.
    std::shared_ptr<AuthorizationResult> getAuthorizationResult() const { return authorizationResult_; }
    std::shared_ptr<VoiceReferralResult> getVoiceReferralResult() const { return voiceReferralResult_; }
    // Oldest first; the first one is the reversal being asked for.
    std::vector<ReversalDetails> const& getReversalDetails() const { return reversalDetails_; }

    void setId(std::string id) { id_ = std::move(id); }
    void setTransactionId(boost::uuids::uuid const& value) { transactionId_ = value; }
    void setTransactionDateTimeUtc(boost::posix_time::ptime const& value) { transactionDateTimeUtc_ = value; }
    void setAmountDetails(std::shared_ptr<AmountDetails> value) { amountDetails_ = std::move(value); }
    void setCardDetails(std::shared_ptr<CardDetails> value) { cardDetails_ = std::move(value); }
    void setCaptureMode(CaptureModeType value) { captureMode_ = value; }
    void setCardholderEngagementMethod(CardholderEngagementMethodType value) { engagementMethod_ = value; }
    void setCardholderVerificationMethod(CardholderVerificationMethodType value) { verificationMethod_ = value; }
    void setAuthorizationType(AuthorizationType value) { authorizationType_ = value; }
    void setMerchantDepartmentId(int value) { merchantDepartmentId_ = value; }
    void setCountryId(int value) { countryId_ = value; }
    void setMerchantReference(std::string value) { merchantReference_ = std::move(value); }
    void setReversalRequested(bool value) { reversalRequested_ = value; }
    void setStatus(PaymentStatus value) { status_ = value; }
    void setRejectReason(RejectReasonType value) { rejectReason_ = value; }
    void setAcquirerId(int value) { acquirerId_ = value; }
    void setPaymentChannelId(int value) { paymentChannelId_ = value; }
    void setPaymentChannelCounter(int value) { paymentChannelCounter_ = value; }
    void setPreauthorizationReference(std::string value) { preauthorizationReference_ = std::move(value); }
    void setReasonOnlineCode(std::string value) { reasonOnlineCode_ = std::move(value); }
    void setCardAcceptorNumber(std::string value) { cardAcceptorNumber_ = std::move(value); }
    void setTerminalIdentifier(std::string value) { terminalIdentifier_ = std::move(value); }
    void setSystemTraceAuditNumber(int value) { systemTraceAuditNumber_ = value; }
    void setTokenDetails(std::shared_ptr<TokenDetails> value) { tokenDetails_ = std::move(value); }
    void setCardholderDetails(std::shared_ptr<CardholderDetails> value) { cardholderDetails_ = std::move(value); }
    void setEmvDetails(std::shared_ptr<EmvDetails> value) { emvDetails_ = std::move(value); }
    void setOnlinePinDetails(std::shared_ptr<OnlinePinDetails> value) { onlinePinDetails_ = std::move(value); }
    void setDynamicCurrencyConversionDetails(std::shared_ptr<DynamicCurrencyConversionDetails> value) { dccDetails_ = std::move(value); }
    void setPaymentDeviceDetails(std::shared_ptr<PaymentDeviceDetails> value) { deviceDetails_ = std::move(value); }
    void setAuthorizationResult(std::shared_ptr<AuthorizationResult> value) { authorizationResult_ = std::move(value); }
    void setVoiceReferralResult(std::shared_ptr<VoiceReferralResult> value) { voiceReferralResult_ = std::move(value); }
    // Replaces the whole list and does not sort it, so the given vector must already be oldest
    // first.
    void setReversalDetails(std::vector<ReversalDetails> value) { reversalDetails_ = std::move(value); }
    // Appends at the end, so the reversal being asked for stays in front: with A stored, adding B
    // gives A, B. The append may reallocate, which invalidates references to elements and
    // iterators obtained through getReversalDetails.
    void addReversalDetails(ReversalDetails const& value) { reversalDetails_.push_back(value); }

private:
    std::string id_;
    // The braces zero the bytes and so give the nil uuid; where Boost defines uuid as a plain
    // aggregate, the member would otherwise start uninitialised.
    boost::uuids::uuid transactionId_{};
    boost::posix_time::ptime transactionDateTimeUtc_;
    // Copying a Payment copies only this pointer and those like it, so both payments then refer to
    // the same records, while texts, numbers and the reversal list are separate.
    std::shared_ptr<AmountDetails> amountDetails_;
    std::shared_ptr<CardDetails> cardDetails_;
    // The starting values from here to the channel counter match the default answers of IPayment,
    // so a field that was never set reads like data the payment does not have. The authorization
    // type is the one to watch: untouched, it reads as a sale.
    CaptureModeType captureMode_ = CaptureModeType::NotSet;
    CardholderEngagementMethodType engagementMethod_ = CardholderEngagementMethodType::NotSet;
    CardholderVerificationMethodType verificationMethod_ = CardholderVerificationMethodType::NotSet;
    AuthorizationType authorizationType_ = AuthorizationType::Sale;
    int merchantDepartmentId_ = 0;
    int countryId_ = 0;
    std::string merchantReference_;
    bool reversalRequested_ = false;
    PaymentStatus status_ = PaymentStatus::NotSet;
    RejectReasonType rejectReason_ = RejectReasonType::NotSet;
    int acquirerId_ = 0;
    int paymentChannelId_ = 0;
    int paymentChannelCounter_ = 0;
    std::string preauthorizationReference_;
    std::string reasonOnlineCode_;
    std::string cardAcceptorNumber_;
    std::string terminalIdentifier_;
    // Held as a number, so leading zeros are lost: 000123 is kept as 123, and a fixed-width
    // message field has to pad it again.
    int systemTraceAuditNumber_ = 0;
    std::shared_ptr<TokenDetails> tokenDetails_;
    std::shared_ptr<CardholderDetails> cardholderDetails_;
    std::shared_ptr<EmvDetails> emvDetails_;
    std::shared_ptr<OnlinePinDetails> onlinePinDetails_;
    std::shared_ptr<DynamicCurrencyConversionDetails> dccDetails_;
    std::shared_ptr<PaymentDeviceDetails> deviceDetails_;
    std::shared_ptr<AuthorizationResult> authorizationResult_;
    std::shared_ptr<VoiceReferralResult> voiceReferralResult_;
    // Empty when no reversal was recorded; check that before taking the first element, since
    // front() on an empty vector is undefined behaviour.
    std::vector<ReversalDetails> reversalDetails_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
