/*
 * Collects the data of an authorization from one host payment and can hand out a copy with
 * sensitive values masked for logging. The constructor takes the amounts first, then the plain
 * values, then the parts that depend on the capture mode, and last the payment channel and a
 * requested reversal. The reversal step has to follow the payment channel, because it overwrites
 * the trace number stored there. Detail records are held as optionals, so a part the payment lacks
 * stays empty instead of failing the build.
 */
#include "EftAuthorizationRequest.h"

#include "EftAuthorizationDetailConversions.h"
#include "LogMacros.h"
#include "LoggableMask.h"
#include "PaymentRecordReaders.h"

#include <string>

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

namespace
{

// Address verification only makes sense when the cardholder is not at the terminal.
bool engagementAllowsAddressVerification(Payments::CardholderEngagementMethodType method)
{
    return method == Payments::CardholderEngagementMethodType::MailOrder
        || method == Payments::CardholderEngagementMethodType::Telephone;
}

} // namespace

EftAuthorizationRequest::EftAuthorizationRequest(Eft::Payment const& payment)
{
    SC_LOG(0) << "Building EftAuthorizationRequest:"
              << " Engagement: " << static_cast<std::int32_t>(payment.getCardholderEngagementMethod())
              << " Capture: " << static_cast<std::int32_t>(payment.getCaptureMode())
              << " CVM: " << static_cast<std::int32_t>(payment.getCardholderVerificationMethod());
    sendAttempts_ = 0;
    setAuthorizationAmounts(payment);

    authType_ = payment.getAuthorizationType();
    cardholderEngagementMethod_ = payment.getCardholderEngagementMethod();
    cvm_ = payment.getCardholderVerificationMethod();
    captureMode_ = payment.getCaptureMode();
    countryId_ = payment.getCountryId();
    merchantDepartmentId_ = payment.getMerchantDepartmentId();
    transactionId_ = payment.getTransactionId();
    transactionDateTimeUtc_ = payment.getTransactionDateTimeUtc();
    preauthorizationReference_ = payment.getPreauthorizationReference();
    merchantReference_ = payment.getMerchantReference();

    // Reads the mode and the engagement method from the payment, not from the members set above,
    // so it does not depend on their order.
    applyCaptureMode(payment);

    reasonOnlineCode_ = payment.getReasonOnlineCode();
    // The three values are matched by position: serial number, descriptor, PIN block. Keep this
    // order in step with the struct.
    if (auto const pin = payment.getOnlinePinDetails())
        onlinePinDetails_ = EftAuthorizationOnlinePinDetails{pin->getKeySerialNumber(), pin->getKeySerialNumberDescriptor(),
                                                             pin->getPinBlock()};
    paymentChannelDetails_ = setEftAuthorizationPaymentChannelDetails(payment);
    paymentId_ = payment.getId();

    if (payment.isReversalRequested())
        buildReversalRequestDetails(payment);
}

// The capture mode is turned into a set of flags, and each flag opens one detail part. A part is
// filled only when its flag is set and the host record behind it exists. The flags are tested
// independently, so one mode can fill several parts.
void EftAuthorizationRequest::applyCaptureMode(Eft::Payment const& payment)
{
    auto const mode = payment.getCaptureMode();
    auto const card = payment.getCardDetails();
    auto const token = payment.getTokenDetails();
    CaptureModeChoice const choice = captureModeChoice(mode);

    // An unknown mode is only reported. The function goes on with the flags that captureModeChoice
    // returned for it.
    if (!isKnownCaptureMode(mode))
    {
        SC_LOG(3) << "EftAuthorizationRequest( ) : invalid captureMode = " << static_cast<std::int32_t>(mode);
    }

    // The flag alone is not enough: a telephone order with a cardholder record gets house number
    // and postcode, while a payment with the cardholder present gets neither.
    if (choice.cardholderAddress)
    {
        auto const cardholder = payment.getCardholderDetails();
        if (cardholder && engagementAllowsAddressVerification(payment.getCardholderEngagementMethod()))
            cardholderDetails_ = EftAuthorizationCardholderDetails{cardholder->getAddressVerificationSystemHouseNumber(),
                                                                   cardholder->getAddressVerificationSystemPostcode()};
    }
    if (choice.contactless && card)
        contactlessDetails_ = ContactlessDetails{card->getContactlessFormFactorIndicator(), card->getContactlessDiscretionaryData()};
    if (choice.token && token)
        tokenDetails_ = EftAuthorizationTokenDetails{token->getMerchantTokenId()};

    // If this conversion fails, it has logged the reason and cardDetails_ stays empty; the chip
    // data below is still taken.
    if (choice.cardDetails && card)
        cardDetails_ = convertToEftAuthorizationCardDetails(*card);

    // Both the EMV record and the card's chip record are needed, and if either is missing the part
    // stays empty without a log line. The EMV conversion does not catch exceptions, so one thrown
    // there ends the construction.
    if (choice.chipData && card)
    {
        auto const emv = payment.getEmvDetails();
        auto const chipCard = card->getIntegratedCircuitCardDetails();
        if (emv && chipCard)
            emvDetails_ = convertToEftAuthorizationEmvDetails(*emv, *chipCard);
    }
}

// The conversion record must be built before amountDetails may be switched to the cardholder's
// currency. Take a merchant amount of 100 GBP and an offer of 117 EUR: if accepted, the conversion
// record is built from 100 GBP and amounts_ from 117 EUR; if not accepted, both are built from 100
// GBP.
void EftAuthorizationRequest::setAuthorizationAmounts(Eft::Payment const& payment)
{
    auto const dcc = payment.getDynamicCurrencyConversionDetails();
    auto amountDetails = payment.getAmountDetails();
    if (dcc)
    {
        dynamicCurrencyConversionDetails_ = convertToEftAuthorizationDccDetails(*dcc, amountDetails);
        if (dcc->getIndicator() == Eft::DynamicCurrencyConversionIndicatorType::DccAccepted)
            amountDetails = dcc->getCardholderCurrencyAmount();
    }
    // An accepted offer without a cardholder amount also ends in the log line, as there is no
    // return to the merchant amount.
    if (amountDetails)
        amounts_ = convertToEftAuthorizationAmount(amountDetails);
    else
        SC_LOG(2) << "EftAuthorizationRequest::setAuthorizationAmounts : Amount Details is null";
}

void EftAuthorizationRequest::buildReversalRequestDetails(Eft::Payment const& payment)
{
    EftAuthorizationReversalRequestDetails reversal;
    // Without an earlier authorization result, the date, code and acquirer reference stay unset
    // and are not sent.
    if (auto const earlier = payment.getAuthorizationResult())
    {
        reversal.setAuthDateTimeUtcField(earlier->getAuthorizationDateTime());
        reversal.setAuthCodeField(earlier->getAuthorizationCode());
        reversal.setAcquirerReferenceDataField(earlier->getAcquirerReferenceData());
    }
    reversal.setEftPaymentIdField(payment.getId());
    if (auto const emv = payment.getEmvDetails())
        reversal.setIssuerScriptResultField(emv->getIssuerScriptResult());

    auto const& reversals = payment.getReversalDetails();
    // Only the first reversal record is used. With none, the fraud mark and the reversed trace
    // number stay unset and the payment channel keeps the payment's own number.
    if (!reversals.empty())
    {
        Eft::ReversalDetails const& first = reversals.front();
        reversal.setSuspectedFraudField(first.getReason() == Eft::ReversalReason::SuspectedFraud);
        // The reversal travels under its own trace number and names the reversed payment's.
        // Without payment-channel details (their conversion failed and was logged) there is
        // no trace number to replace; the reversal still names the reversed payment's.
        if (paymentChannelDetails_)
            paymentChannelDetails_->stan = first.getSystemTraceAuditNumber();
        // Read from the payment, because the channel's number has just been replaced. With payment
        // trace number 41 and reversal trace number 42, the channel carries 42 and this field 41.
        reversal.setStanField(payment.getSystemTraceAuditNumber());
    }
    reversalRequestDetails_ = reversal;
}

std::string EftAuthorizationRequest::getType() const
{
    return "EftRequest";
}

EftAuthorizationRequest EftAuthorizationRequest::getLoggableCopy() const
{
    // Masking works on a full copy, so the request that is still to be sent keeps its real values.
    EftAuthorizationRequest copy(*this);
    if (copy.cardDetails_)
    {
        maskForLog(copy.cardDetails_->encryptedCardData, "EncryptedCardData");
        maskForLog(copy.cardDetails_->encryptionKeyId, "EncryptionKeyId");
        maskForLog(copy.cardDetails_->iv, "IV");
    }
    if (copy.tokenDetails_)
        maskForLog(copy.tokenDetails_->merchantTokenId, "MerchantTokenId");
    // Beyond the card and token data: whoever logs the copy must not get PIN material or a
    // replayable signature either.
    if (copy.onlinePinDetails_)
    {
        maskForLog(copy.onlinePinDetails_->pinBlock, "PinBlock");
        maskForLog(copy.onlinePinDetails_->keySerialNumber, "KeySerialNumber");
    }
    if (copy.authenticationDetails_)
        maskForLog(copy.authenticationDetails_->signature, "Signature");
    return copy;
}

} // namespace ServerClient
