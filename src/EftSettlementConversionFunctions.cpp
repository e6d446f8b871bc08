/*
 * Builds the detail records of a settlement request from the host's payment records: amounts,
 * currency conversion, card, payment channel and EMV data. The conversions are independent of each
 * other and can run in any order. Three of them turn a standard exception into an empty optional,
 * while the amount and EMV conversions let it pass. The EMV conversion has the most logic: it
 * first picks the GENERATE AC whose cryptogram the settlement reports, through the functions in
 * detail, and then adds the values that do not depend on that choice.
 */
#include "EftSettlementConversionFunctions.h"

#include "LogMacros.h"
#include "PaymentRecordReaders.h"

#include <CommonPaymentFunctions.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

namespace
{

IinRangeConfigurationTexts const iinRangeTexts{"IinRangSchemeConfiguration is null", "IinRangProductConfiguration is null",
                                               "IinRangSubProductConfiguration is null"};

// One sign of the three is enough. The CID alone would not do, because an AAC has a CID of 0x00,
// the same as a value never set; the TVR or TSI then shows that the second GENERATE AC took place.
bool hasSecondGenerateData(Eft::EmvDetails const& emvDetails)
{
    return emvDetails.getCryptogramInformationDataSecondGenerate() != 0
        || !emvDetails.getTerminalVerificationResultSecondGenerate().empty()
        || !emvDetails.getTransactionStatusInformationSecondGenerate().empty();
}

// The five members that name the cryptogram a settlement stands on, from one GENERATE AC.
void setCryptogramMembers(EftSettlementEmvDetails& details, std::uint8_t cid, std::string const& tsi,
                          std::string const& tvr, std::string const& applicationCryptogram, std::string const& iad)
{
    // The last four parameters share one type, so swapped arguments would still compile. Note that
    // the TSI comes before the TVR.
    details.cryptogramInformationData = cryptogramInformationDataText(cid);
    details.transactionStatusInformation = tsi;
    details.terminalVerificationResult = tvr;
    details.applicationCryptogram = applicationCryptogram;
    details.issuerApplicationData = iad;
}

} // namespace

boost::optional<EftSettlementAmounts> convertToEftSettlementAmount(std::shared_ptr<Payments::AmountDetails> const& amountDetails)
{
    // Checked here because the pointer is dereferenced below. There is no try block, so an
    // exception from amountsInMajorUnits reaches the caller.
    if (!amountDetails)
    {
        SC_LOG(2) << "convertToEftSettlementAmount : amountDetails is null";
        return boost::none;
    }
    return amountsInMajorUnits<EftSettlementAmounts>(*amountDetails);
}

boost::optional<EftSettlementDynamicCurrencyConversionDetails>
convertToEftSettlementDccDetails(Eft::DynamicCurrencyConversionDetails const& dccDetails,
                                 std::shared_ptr<Payments::AmountDetails> const& merchantCurrencyAmount)
{
    try
    {
        // The amount pointer is passed on without a null check of its own; a standard exception
        // raised by the helper ends in the handler below and leaves the conversion out.
        return merchantCurrencyConversion<EftSettlementDynamicCurrencyConversionDetails>(dccDetails, merchantCurrencyAmount);
    }
    catch (std::exception const& e)
    {
        LogException("convertToEftSettlementDccConversion", 137, e);
        return boost::none;
    }
}

boost::optional<EftSettlementCardDetails> convertToEftSettlementCardDetails(Payments::CardDetails const& card)
{
    try
    {
        // The pointer to member names the settlement field for the initialization vector, and is
        // the only argument that mentions the settlement's own record type.
        return cardRecordOf(card, iinRangeTexts, &EftSettlementCardDetails::encryptionKeyInitializationVector);
    }
    catch (std::exception const& e)
    {
        LogException("convertToEftSettlementCardDetails", 252, e);
        return boost::none;
    }
}

boost::optional<EftSettlementPaymentChannelDetails> setEftSettlementPaymentChannelDetails(Eft::Payment const& payment)
{
    try
    {
        // Filled locally and returned only when complete: if a getter throws halfway, the partial
        // record is dropped and the caller gets an empty optional.
        EftSettlementPaymentChannelDetails details;
        details.acquirerId = payment.getAcquirerId();
        details.cardAcceptorNumber = payment.getCardAcceptorNumber();
        // A payment without device details is no failure. The member stays as constructed, a
        // level-2 line is written and the rest of the record is still filled.
        if (auto const device = payment.getPaymentDeviceDetails())
            details.paymentDeviceDetails = *device;
        else
            SC_LOG(2) << "setEftSettlementPaymentChannelDetails: deviceDetails are null";
        details.paymentChannelCounter = payment.getPaymentChannelCounter();
        details.paymentChannelId = payment.getPaymentChannelId();
        details.systemTraceAuditNumber = payment.getSystemTraceAuditNumber();
        details.terminalIdentifier = payment.getTerminalIdentifier();
        return details;
    }
    catch (std::exception const& e)
    {
        LogException("setEftSettlementPaymentChannelDetails", 351, e);
        return boost::none;
    }
}

boost::optional<EftSettlementEmvDetails> convertToEftSettlementEmvDetails(Eft::EmvDetails const& emvDetails,
                                                                          Payments::IntegratedCircuitCardDetails const& chipCard)
{
    EftSettlementEmvDetails details;
    // The returned flag is not used: when neither GENERATE AC applies, the five cryptogram members
    // stay as this call found them and the record is still returned with the other values.
    detail::setCryptogramData(details, emvDetails, chipCard);
    copyCryptogramDetails(details, emvDetails);

    details.applicationIdentifier = chipCard.getApplicationIdentifier();
    details.applicationInterchangeProfile = chipCard.getApplicationInterchangeProfile();
    details.applicationPanSequenceNumber = chipCard.getApplicationPanSequenceNumber();
    details.applicationTransactionCounter = chipCard.getApplicationTransactionCounter();
    details.applicationUsageControl = chipCard.getApplicationUsageControl();

    details.cardholderVerificationMethodResult =
        server_client::common::checkCvmr(emvDetails.getCardholderVerificationMethodResult(), "000000");
    details.emvTerminalType = emvDetails.getEmvTerminalType();
    // Joined without a separator in the order default, denial, online. The order is part of the
    // value, since nothing in the text marks where one code ends.
    details.issuerActionCode = emvDetails.getIssuerActionCodeDefault() + emvDetails.getIssuerActionCodeDenial()
        + emvDetails.getIssuerActionCodeOnline();
    details.issuerScriptResult = emvDetails.getIssuerScriptResult();
    details.terminalApplicationVersionNumber = emvDetails.getTerminalApplicationVersionNumber();
    details.unpredictableNumber = emvDetails.getUnpredictableNumber();
    return details;
}

namespace detail
{

bool indicatesAuthorizationRequestCryptogram(unsigned char const cryptogramInformationData)
{
    // The top two bits of a CID give the cryptogram type: 0x00 is an AAC, 0x40 a TC and 0x80 an
    // ARQC. The mask ignores the lower bits, so 0x88 counts as an ARQC too.
    return (cryptogramInformationData & 0x80U) != 0;
}

bool setCidFromSecondGen(EftSettlementEmvDetails& details, Eft::EmvDetails const& emvDetails,
                         Payments::IntegratedCircuitCardDetails const& chipCard)
{
    // Both conditions must hold. With a first CID of 0x40 the card already approved offline, so
    // second-generate data are passed over. Returning before any write leaves details untouched
    // for the first-generate fill.
    if (!hasSecondGenerateData(emvDetails)
        || !indicatesAuthorizationRequestCryptogram(emvDetails.getCryptogramInformationDataFirstGenerate()))
        return false;
    // All five values come from the same GENERATE AC, for a cryptogram belongs with the TVR, TSI
    // and IAD of its own step. The cryptogram itself is read from the chip card record, the others
    // from the EMV record.
    setCryptogramMembers(details, emvDetails.getCryptogramInformationDataSecondGenerate(),
                         emvDetails.getTransactionStatusInformationSecondGenerate(),
                         emvDetails.getTerminalVerificationResultSecondGenerate(),
                         chipCard.getApplicationCryptogramSecondGenerate(), emvDetails.getIadSecondGen());
    return true;
}

bool setCidFromFirstGen(EftSettlementEmvDetails& details, Eft::EmvDetails const& emvDetails,
                        Payments::IntegratedCircuitCardDetails const& chipCard)
{
    // Either text is enough, and the CID is not consulted: a first CID of 0x00 with a TVR present
    // is still reported, as for an offline decline.
    if (emvDetails.getTerminalVerificationResultFirstGenerate().empty()
        && emvDetails.getTransactionStatusInformationFirstGenerate().empty())
        return false;
    setCryptogramMembers(details, emvDetails.getCryptogramInformationDataFirstGenerate(),
                         emvDetails.getTransactionStatusInformationFirstGenerate(),
                         emvDetails.getTerminalVerificationResultFirstGenerate(),
                         chipCard.getApplicationCryptogramFirstGenerate(), emvDetails.getIadFirstGen());
    return true;
}

bool setCryptogramData(EftSettlementEmvDetails& details, Eft::EmvDetails const& emvDetails,
                       Payments::IntegratedCircuitCardDetails const& chipCard)
{
    // The short circuit keeps the first-generate fill from overwriting the second. With a first
    // CID of 0x80 and a second of 0x40, the settlement carries the second set; without any
    // second-generate data it falls back to the first.
    return setCidFromSecondGen(details, emvDetails, chipCard) || setCidFromFirstGen(details, emvDetails, chipCard);
}

} // namespace detail

} // namespace ServerClient
