/*
 * Builds a settlement request from one payment record and hands out a masked copy of it for
 * logging. The constructor copies plain fields itself and leaves the parts with conditions to
 * helpers, which read the payment and write the members. The voice referral and the online result
 * both can supply the authorization code and the authorizing entity, but their conditions exclude
 * each other, so neither overwrites the other. The capture mode decides which of the card, token,
 * contactless and chip details are taken along.
 */
#include "EftSettlementRequest.h"

#include "EftAuthorizationDetailConversions.h"
#include "EftSettlementConversionFunctions.h"
#include "LogMacros.h"
#include "LoggableMask.h"
#include "PaymentRecordReaders.h"

#include <cstdint>
#include <string>

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

EftSettlementRequest::EftSettlementRequest(Eft::Payment const& payment)
{
    setSettlementAmounts(payment);
    takeVoiceReferral(payment);
    donationDetails_ = obtainDonationDetails(payment);
    takeAuthorizationResult(payment);
    // Must be set before takeSettleFlag, which reads this member and not the payment; otherwise an
    // account verification that is ready for settlement could be flagged for settling.
    authType_ = payment.getAuthorizationType();
    takeSettleFlag(payment);
    // A refused referral marks the request as referred too, whereas takeVoiceReferral takes a code
    // only from an authorized one.
    if (payment.getVoiceReferralResult())
        referred_ = true;
    applyCaptureMode(payment);
    paymentChannelDetails_ = setEftSettlementPaymentChannelDetails(payment);
    // The details are default-constructed and take no data from the payment; their presence marks
    // the reversal request.
    if (payment.isReversalRequested())
        reversalRequestDetails_ = EftSettlementReversalRequestDetails{};
    merchantReference_ = payment.getMerchantReference();
    cardholderEngagementMethod_ = payment.getCardholderEngagementMethod();
    countryId_ = payment.getCountryId();
    cvm_ = payment.getCardholderVerificationMethod();
    merchantDepartmentId_ = payment.getMerchantDepartmentId();
    transactionId_ = payment.getTransactionId();
    transactionDateTimeUtc_ = payment.getTransactionDateTimeUtc();
    reasonOnlineCode_ = payment.getReasonOnlineCode();
    rejectionReason_ = payment.getRejectReason();
}

void EftSettlementRequest::setSettlementAmounts(Eft::Payment const& payment)
{
    auto const dcc = payment.getDynamicCurrencyConversionDetails();
    auto const merchantCurrencyAmounts = payment.getAmountDetails();
    auto settledAmounts = merchantCurrencyAmounts;
    // The members describe the payment given, so nothing of an earlier call survives.
    dynamicCurrencyConversionDetails_ = boost::none;
    // The conversion details are kept whatever the indicator says; only an accepted conversion
    // also switches the settled amount to the cardholder's currency.
    if (dcc)
    {
        dynamicCurrencyConversionDetails_ = convertToEftSettlementDccDetails(*dcc, merchantCurrencyAmounts);
        if (dcc->getIndicator() == Eft::DynamicCurrencyConversionIndicatorType::DccAccepted)
            settledAmounts = dcc->getCardholderCurrencyAmount();
    }
    // With 100.00 in merchant currency and an accepted conversion to 110.00, the 110.00 is
    // settled. If the conversion is accepted but has no cardholder amount, the merchant's 100.00
    // is not used as a fallback: amounts_ stays empty and the line below is logged.
    amounts_ = boost::none;
    if (settledAmounts)
        amounts_ = convertToEftSettlementAmount(settledAmounts);
    else
        SC_LOG(2) << "EftSettlementRequest::setSettlementAmounts : Amount Details is null";
}

void EftSettlementRequest::takeVoiceReferral(Eft::Payment const& payment)
{
    auto const referral = payment.getVoiceReferralResult();
    // After a refused referral the authorization code stays unset, because takeAuthorizationResult
    // skips its own code whenever a referral exists.
    if (!referral || !referral->getAuthorized())
        return;
    authCode_ = referral->getAuthorizationCode();
    // Authorized by telephone and never online: the merchant accepted the card itself.
    if (!payment.getAuthorizationResult())
        authorizationEntity_ = Eft::AuthorizationEntityType::CardAcceptor;
}

void EftSettlementRequest::takeAuthorizationResult(Eft::Payment const& payment)
{
    auto const result = payment.getAuthorizationResult();
    if (!result)
    {
        // Without an online result there is no id from the authorization, so the payment's own id
        // identifies it.
        paymentId_ = payment.getId();
        return;
    }
    // A referral, granted or not, overrides the code of the online answer that asked for it.
    if (!payment.getVoiceReferralResult())
        authCode_ = result->getAuthorizationCode();
    paymentId_ = result->getElectronicFundsTransferPaymentId();
    authorizationEntity_ = result->getAuthorizationEntity();
    responseCode_ = result->getResponseCode();
    schemeReferenceData_ = result->getSchemeReferenceData();
    avsHouseNumberResult_ = result->getAddressVerificationSystemHouseNumberResult();
    avsPostcodeResult_ = result->getAddressVerificationSystemPostcodeResult();
    cardSecurityCodeResult_ = result->getCardSecurityCodeResult();
}

void EftSettlementRequest::takeSettleFlag(Eft::Payment const& payment)
{
    // An account verification moves no money, so there is nothing to settle; the flag is
    // never sent as false.
    if (payment.getStatus() == Payments::PaymentStatus::ReadyForSettlement
        && authType_ != Payments::AuthorizationType::AccountVerification)
    {
        settle_ = true;
        SC_LOG(0) << "Settle set: true";
    }
}

void EftSettlementRequest::applyCaptureMode(Eft::Payment const& payment)
{
    auto const card = payment.getCardDetails();
    auto const token = payment.getTokenDetails();
    auto const mode = payment.getCaptureMode();
    // Stored before the check below, so an unknown mode is logged but still kept; the wire
    // conversion then leaves out numbers outside 1 to 7.
    captureMode_ = mode;
    CaptureModeChoice const choice = captureModeChoice(mode);

    if (!isKnownCaptureMode(mode))
    {
        SC_LOG(3) << "EftSettlementRequest( ) : invalid captureMode = " << static_cast<std::int32_t>(mode);
    }
    if (choice.contactless && card)
        contactlessDetails_ = ContactlessDetails{card->getContactlessFormFactorIndicator(), card->getContactlessDiscretionaryData()};
    if (choice.token && token)
        tokenDetails_ = EftSettlementTokenDetails{token->getMerchantTokenId()};
    if (choice.cardDetails && card)
        cardDetails_ = convertToEftSettlementCardDetails(*card);
    // Chip data needs three things together: EMV details, a card, and chip details on that card.
    // If one is missing, emvDetails_ is not assigned and nothing is logged here.
    if (choice.chipData)
    {
        auto const emv = payment.getEmvDetails();
        if (emv && card)
        {
            auto const chipCard = card->getIntegratedCircuitCardDetails();
            if (chipCard)
                emvDetails_ = convertToEftSettlementEmvDetails(*emv, *chipCard);
        }
    }
}

std::string EftSettlementRequest::getType() const
{
    return "SettlementRequest";
}

// Masks a copy, so the request itself keeps the real values for sending. Members not named below
// are copied unmasked, so a new sensitive member has to be added here as well.
EftSettlementRequest EftSettlementRequest::getLoggableCopy() const
{
    EftSettlementRequest copy(*this);
    if (copy.cardDetails_)
    {
        maskForLog(copy.cardDetails_->encryptedCardData, "EncryptedCardData");
        maskForLog(copy.cardDetails_->encryptionKeyId, "EncryptionKeyId");
        maskForLog(copy.cardDetails_->encryptionKeyInitializationVector, "IV");
    }
    if (copy.tokenDetails_)
        maskForLog(copy.tokenDetails_->merchantTokenId, "MerchantTokenId");
    // Beyond the card and token data: whoever logs the copy must not get a replayable
    // signature either.
    if (copy.authenticationDetails_)
        maskForLog(copy.authenticationDetails_->signature, "Signature");
    return copy;
}

} // namespace ServerClient
