#pragma once

#include <AmountDetails.h>
#include <CardDetails.h>
#include <CryptogramDetails.h>
#include <DynamicCurrencyConversionDetails.h>
#include <EmvDetails.h>
#include <PaymentEnumerations.h>

#include <CommonPaymentFunctions.h>

#include <boost/optional.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// Readers of the host payment's records that every EFT request model (authorization,
// settlement) needs in the same way. Each service keeps its own records, texts and log
// scopes; only the reading is shared. The readers raise what they raise (std::exception
// kinds) and log nothing: each service's conversion decides what a failure means for it.
namespace ServerClient
{

// Which of the payment's card data an EFT request carries for each way of reading the card.
// Address verification is the authorization's alone: a keyed card was not at hand.
struct CaptureModeChoice
{
    bool cardholderAddress = false;
    bool contactless = false;
    bool token = false;
    bool cardDetails = true;
    bool chipData = false;
};

// Whether the host's capture mode is one the requests know (1 to 7).
bool isKnownCaptureMode(TransactionProcessor::Payments::CaptureModeType mode);

// Unknown modes, like swipe and fallback, carry the card details alone.
CaptureModeChoice captureModeChoice(TransactionProcessor::Payments::CaptureModeType mode);

// What a service raises when the IIN-range configuration that the card's processing level
// selects is missing; the services word them differently.
struct IinRangeConfigurationTexts
{
    char const* schemeIsNull;
    char const* productIsNull;
    char const* subProductIsNull;
};

// The card scheme id of the IIN-range configuration that the card's product processing level
// selects (1 scheme, 2 product, 3 sub-product). A missing configuration raises
// std::runtime_error with the caller's text; any other level raises std::invalid_argument
// "product processing level out of range, = <level>".
int cardSchemeIdByProcessingLevel(TransactionProcessor::Payments::CardDetails const& card,
                                  IinRangeConfigurationTexts const& texts);

// An optional host amount in major units; 0.0 (the wire's "none") when absent.
double majorUnitsOrZero(boost::optional<std::uint64_t> const& minorUnits, int minorUnitExponent);

// The cryptogram record a request describes: the one the issuer first authorized, when the
// payment has one, else the current one; null when the payment has neither.
std::shared_ptr<TransactionProcessor::Payments::ElectronicFundsTransfer::CryptogramDetails>
cryptogramDetailsOf(TransactionProcessor::Payments::ElectronicFundsTransfer::EmvDetails const& emvDetails);

// The numeric currency code of a cryptogram record: the leading decimal digits, so "0826" is
// 826; 0 for an empty text or one without leading digits.
int cryptogramCurrencyCodeNumber(std::string const& text);

// The one-byte cryptogram information data as the host's hexadecimal text, e.g. 0x80 "80".
std::string cryptogramInformationDataText(std::uint8_t cid);

// Fills the four cryptogram members that both services' EMV records have from
// cryptogramDetailsOf(); leaves them as they are when there is no cryptogram record.
template <typename EmvRecord>
void copyCryptogramDetails(EmvRecord& record,
                           TransactionProcessor::Payments::ElectronicFundsTransfer::EmvDetails const& emvDetails)
{
    auto const cryptogram = cryptogramDetailsOf(emvDetails);
    if (!cryptogram)
        return;
    record.cryptogramCurrencyCode = cryptogramCurrencyCodeNumber(cryptogram->getCryptogramCurrencyCode());
    record.cryptogramAmount = cryptogram->getCryptogramAmount();
    record.cryptogramDate = cryptogram->getCryptogramDate();
    record.cryptogramTransactionType = cryptogram->getCryptogramTransactionType();
}

// The card's identifiers, its encrypted data with their key and format, and its texts read in
// clear, into a record with the members cardSchemeId, cardCollectionId, encryptedCardData,
// encryptedCardDataFormatType, encryptionKeyId, encryptionType, issueNumber, startDateMM,
// startDateYY and the initialisation vector member given (the services name it differently).
// The scheme id as cardSchemeIdByProcessingLevel gives it, with what that raises.
template <typename CardRecord>
CardRecord cardRecordOf(TransactionProcessor::Payments::CardDetails const& card, IinRangeConfigurationTexts const& texts,
                        std::string CardRecord::*initializationVector)
{
    CardRecord details;
    details.cardSchemeId = cardSchemeIdByProcessingLevel(card, texts);
    details.cardCollectionId = card.getCardCollectionId();
    details.encryptedCardData = card.getEncryptedCardData();
    details.encryptedCardDataFormatType = card.getEncryptedCardDataFormatType();
    details.encryptionKeyId = card.getEncryptionKeyId();
    details.encryptionType = card.getEncryptionType();
    details.*initializationVector = card.getEncryptionKeyInitializationVector();
    details.issueNumber = card.getIssueNumber();
    details.startDateMM = card.getStartDateMM();
    details.startDateYY = card.getStartDateYY();
    return details;
}

// The payment's amounts in major units of their currency, into a record with the members
// currencyId, amount, cashback, gratuity, charitableDonation and surcharge.
template <typename AmountsRecord>
AmountsRecord amountsInMajorUnits(TransactionProcessor::Payments::AmountDetails const& amountDetails)
{
    TransactionProcessor::Payments::Currency const currency = amountDetails.getCurrency();
    int const exponent = currency.getMinorUnitExponent();
    AmountsRecord amounts;
    amounts.amount = common::lowestDenominationToDouble(amountDetails.getAmount(), exponent);
    amounts.cashback = majorUnitsOrZero(amountDetails.getCashback(), exponent);
    amounts.gratuity = majorUnitsOrZero(amountDetails.getGratuity(), exponent);
    amounts.charitableDonation = majorUnitsOrZero(amountDetails.getCharitableDonation(), exponent);
    amounts.surcharge = majorUnitsOrZero(amountDetails.getSurcharge(), exponent);
    amounts.currencyId = currency.getId();
    return amounts;
}

// The currency-conversion offer described in the merchant's currency, into a record with the
// members commissionFee, conversionRate, indicator, markupFee, merchantCurrencyAmount and
// merchantCurrencyId. A null merchant amount raises std::invalid_argument "Amount details
// shared pointer is null"; a merchant currency id outside 1 to 999 raises
// std::invalid_argument "currencyId is not in the range 1->999, = <id>".
template <typename ConversionRecord>
ConversionRecord merchantCurrencyConversion(
    TransactionProcessor::Payments::ElectronicFundsTransfer::DynamicCurrencyConversionDetails const& dccDetails,
    std::shared_ptr<TransactionProcessor::Payments::AmountDetails> const& merchantCurrencyAmount)
{
    if (!merchantCurrencyAmount)
        throw std::invalid_argument("Amount details shared pointer is null");
    std::uint64_t const merchantAmount = merchantCurrencyAmount->getAmount();
    TransactionProcessor::Payments::Currency const currency = merchantCurrencyAmount->getCurrency();
    if (currency.getId() < 1 || currency.getId() > 999)
        throw std::invalid_argument("currencyId is not in the range 1->999, = " + std::to_string(currency.getId()));
    int const exponent = currency.getMinorUnitExponent();

    ConversionRecord details;
    details.commissionFee = common::lowestDenominationToDouble(dccDetails.getCommissionFee(), exponent);
    details.conversionRate = dccDetails.getConversionRate();
    details.indicator = dccDetails.getIndicator();
    details.markupFee = common::lowestDenominationToDouble(dccDetails.getMarkupFee(), exponent);
    details.merchantCurrencyAmount = common::lowestDenominationToDouble(merchantAmount, exponent);
    details.merchantCurrencyId = currency.getId();
    return details;
}

} // namespace ServerClient
