#include "EftAuthorizationDetailConversions.h"

#include "LogMacros.h"

#include <CommonPaymentFunctions.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

namespace
{

double toMajorUnits(boost::optional<std::uint64_t> const& minorUnits, int exponent)
{
    return minorUnits ? common::lowestDenominationToDouble(*minorUnits, exponent) : 0.0;
}

template <typename Configuration>
int cardSchemeIdOf(std::shared_ptr<Configuration> const& configuration, char const* nullMessage)
{
    if (!configuration)
        throw std::runtime_error(nullMessage);
    return configuration->getCardSchemeId();
}

// The card's IIN-range configuration that its product processing level selects.
int cardSchemeIdByProcessingLevel(Payments::CardDetails const& card)
{
    switch (card.getProductProcessingLevel())
    {
    case 1:
        return cardSchemeIdOf(card.getIssuerIdentificationNumberRangeSchemeConfiguration(),
                              "IinRangeSchemeConfiguration is null");
    case 2:
        return cardSchemeIdOf(card.getIssuerIdentificationNumberRangeProductConfiguration(),
                              "IinRangeProductConfiguration is null");
    case 3:
        return cardSchemeIdOf(card.getIssuerIdentificationNumberRangeSubProductConfiguration(),
                              "IinRangeSubProductConfiguration is null");
    default:
        throw std::invalid_argument("product processing level out of range, = "
                                    + std::to_string(card.getProductProcessingLevel()));
    }
}

std::shared_ptr<Eft::CryptogramDetails> cryptogramOf(Eft::EmvDetails const& emvDetails)
{
    auto original = emvDetails.getOriginalAuthorizationCryptogramDetails();
    return original ? original : emvDetails.getCryptogramDetails();
}

// Only the leading decimal digits count, so "0978" is 978 and a text without digits is 0.
int currencyCodeNumber(std::string const& text)
{
    return text.empty() ? 0 : static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

boost::optional<DonationDetails> obtainDonationDetails(Eft::Payment const&)
{
    return boost::none;
}

boost::optional<EftAuthorizationDynamicCurrencyConversionDetails>
convertToEftAuthorizationDccDetails(Eft::DynamicCurrencyConversionDetails const& dccDetails,
                                    std::shared_ptr<Payments::AmountDetails> const& merchantCurrencyAmount)
{
    try
    {
        if (!merchantCurrencyAmount)
            throw std::invalid_argument("Amount details shared pointer is null");
        std::uint64_t const merchantAmount = merchantCurrencyAmount->getAmount();
        Payments::Currency const currency = merchantCurrencyAmount->getCurrency();
        if (currency.getId() < 1 || currency.getId() > 999)
            throw std::invalid_argument("currencyId is not in the range 1->999, = " + std::to_string(currency.getId()));
        int const exponent = currency.getMinorUnitExponent();

        EftAuthorizationDynamicCurrencyConversionDetails details;
        details.commissionFee = common::lowestDenominationToDouble(dccDetails.getCommissionFee(), exponent);
        details.conversionRate = dccDetails.getConversionRate();
        details.indicator = dccDetails.getIndicator();
        details.markupFee = common::lowestDenominationToDouble(dccDetails.getMarkupFee(), exponent);
        details.merchantCurrencyAmount = common::lowestDenominationToDouble(merchantAmount, exponent);
        details.merchantCurrencyId = currency.getId();
        return details;
    }
    catch (std::exception const& e)
    {
        LogException("convertToEftAuthorizationDccConversion", 77, e);
        return boost::none;
    }
}

boost::optional<EftAuthorizationAmounts>
convertToEftAuthorizationAmount(std::shared_ptr<Payments::AmountDetails> const& amountDetails)
{
    if (!amountDetails)
    {
        SC_LOG(2) << "convertToEftAuthorizationAmount : amountDetails is null";
        return boost::none;
    }
    Payments::Currency const currency = amountDetails->getCurrency();
    int const exponent = currency.getMinorUnitExponent();

    EftAuthorizationAmounts amounts;
    amounts.amount = common::lowestDenominationToDouble(amountDetails->getAmount(), exponent);
    amounts.cashback = toMajorUnits(amountDetails->getCashback(), exponent);
    amounts.gratuity = toMajorUnits(amountDetails->getGratuity(), exponent);
    amounts.charitableDonation = toMajorUnits(amountDetails->getCharitableDonation(), exponent);
    amounts.surcharge = toMajorUnits(amountDetails->getSurcharge(), exponent);
    amounts.currencyId = currency.getId();
    return amounts;
}

boost::optional<EftAuthorizationEmvDetails> convertToEftAuthorizationEmvDetails(Eft::EmvDetails const& emvDetails,
                                                                              Payments::IntegratedCircuitCardDetails const& chipCard)
{
    EftAuthorizationEmvDetails details;
    details.applicationCryptogram = chipCard.getApplicationCryptogramFirstGenerate();
    details.applicationPanSequenceNumber = chipCard.getApplicationPanSequenceNumber();
    details.aip = chipCard.getApplicationInterchangeProfile();
    details.atc = chipCard.getApplicationTransactionCounter();
    details.tvr = emvDetails.getTerminalVerificationResultFirstGenerate();
    details.iad = emvDetails.getIadFirstGen();
    details.aid = chipCard.getApplicationIdentifier();
    details.terminalApplicationVersionNumber = emvDetails.getTerminalApplicationVersionNumber();
    details.unpredictableNumber = emvDetails.getUnpredictableNumber();
    details.cvmr = server_client::common::checkCvmr(emvDetails.getCardholderVerificationMethodResult(), "000000");
    details.cid = toHexString(std::string(1, static_cast<char>(emvDetails.getCryptogramInformationDataFirstGenerate())), "");
    details.emvTerminalType = emvDetails.getEmvTerminalType();
    details.auc = chipCard.getApplicationUsageControl();
    details.iac = emvDetails.getIssuerActionCodeDefault() + emvDetails.getIssuerActionCodeDenial()
        + emvDetails.getIssuerActionCodeOnline();
    details.tsi = emvDetails.getTransactionStatusInformationFirstGenerate();
    details.cardApplicationVersionNumber = chipCard.getCardApplicationVersionNumber();

    if (auto const cryptogram = cryptogramOf(emvDetails))
    {
        details.cryptogramCurrencyCode = currencyCodeNumber(cryptogram->getCryptogramCurrencyCode());
        details.cryptogramAmount = cryptogram->getCryptogramAmount();
        details.cryptogramDate = cryptogram->getCryptogramDate();
        details.cryptogramTransactionType = cryptogram->getCryptogramTransactionType();
    }
    return details;
}

boost::optional<EftAuthorizationPaymentChannelDetails> setEftAuthorizationPaymentChannelDetails(Eft::Payment const& payment)
{
    try
    {
        EftAuthorizationPaymentChannelDetails details;
        details.acquirerId = payment.getAcquirerId();
        details.cardAcceptorNumber = payment.getCardAcceptorNumber();
        if (auto const device = payment.getPaymentDeviceDetails())
            details.deviceDetails = *device;
        else
            SC_LOG(2) << "setEftAuthorizationPaymentChannelDetails: deviceDetails are null";
        details.paymentChannelCounter = payment.getPaymentChannelCounter();
        details.paymentChannelId = payment.getPaymentChannelId();
        details.stan = payment.getSystemTraceAuditNumber();
        details.terminalId = payment.getTerminalIdentifier();
        return details;
    }
    catch (std::exception const& e)
    {
        LogException("setEftAuthorizationPaymentChannelDetails", 333, e);
        return boost::none;
    }
}

boost::optional<EftAuthorizationCardDetails> convertToEftAuthorizationCardDetails(Payments::CardDetails const& card)
{
    try
    {
        EftAuthorizationCardDetails details;
        details.cardSchemeId = cardSchemeIdByProcessingLevel(card);
        details.cardCollectionId = card.getCardCollectionId();
        details.encryptedCardData = card.getEncryptedCardData();
        details.encryptedCardDataFormatType = card.getEncryptedCardDataFormatType();
        details.encryptionKeyId = card.getEncryptionKeyId();
        details.encryptionType = card.getEncryptionType();
        details.iv = card.getEncryptionKeyInitializationVector();
        details.issueNumber = card.getIssueNumber();
        details.startDateMM = card.getStartDateMM();
        details.startDateYY = card.getStartDateYY();
        return details;
    }
    catch (std::exception const& e)
    {
        LogException("convertToEftAuthorizationCardDetails", 235, e);
        return boost::none;
    }
}

} // namespace ServerClient
