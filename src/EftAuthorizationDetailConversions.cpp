/*
 * Copies values out of the host payment's records into the plain detail records that an
 * authorization request holds. The conversions share no mutable state and do not call each other,
 * so the request can run them in the order it needs and store the optionals as they come. Where a
 * try block is used, a std::exception becomes a log entry and an empty optional. The amount and
 * EMV conversions have no such block, so an exception raised there reaches the caller.
 */
#include "EftAuthorizationDetailConversions.h"

#include "LogMacros.h"
#include "PaymentRecordReaders.h"

#include <CommonPaymentFunctions.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

namespace
{

// The messages stand in the order scheme, product, sub-product. They are matched by position, so a
// reordering would compile but report the wrong configuration.
IinRangeConfigurationTexts const iinRangeTexts{"IinRangeSchemeConfiguration is null", "IinRangeProductConfiguration is null",
                                               "IinRangeSubProductConfiguration is null"};

} // namespace

boost::optional<DonationDetails> obtainDonationDetails(Eft::Payment const&)
{
    return boost::none;
}

boost::optional<EftAuthorizationDynamicCurrencyConversionDetails>
convertToEftAuthorizationDccDetails(Eft::DynamicCurrencyConversionDetails const& dccDetails,
                                    std::shared_ptr<Payments::AmountDetails> const& merchantCurrencyAmount)
{
    // Only exceptions derived from std::exception are turned into an empty result; anything else
    // still leaves the function.
    try
    {
        return merchantCurrencyConversion<EftAuthorizationDynamicCurrencyConversionDetails>(dccDetails,
                                                                                          merchantCurrencyAmount);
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
    // The conversion below dereferences the pointer, so a missing record has to end here.
    if (!amountDetails)
    {
        SC_LOG(2) << "convertToEftAuthorizationAmount : amountDetails is null";
        return boost::none;
    }
    return amountsInMajorUnits<EftAuthorizationAmounts>(*amountDetails);
}

boost::optional<EftAuthorizationEmvDetails> convertToEftAuthorizationEmvDetails(Eft::EmvDetails const& emvDetails,
                                                                              Payments::IntegratedCircuitCardDetails const& chipCard)
{
    // Values stored on the card come from chipCard, values of the terminal and of this transaction
    // from emvDetails. The record is filled without checking for empty values, so an unset host
    // value is copied as it is.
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
    details.cid = cryptogramInformationDataText(emvDetails.getCryptogramInformationDataFirstGenerate());
    details.emvTerminalType = emvDetails.getEmvTerminalType();
    details.auc = chipCard.getApplicationUsageControl();
    // The three codes are joined without a separator in the order default, denial, online: "AA",
    // "BB" and "CC" would give "AABBCC". A reader can tell them apart only by position, so the
    // order must stay.
    details.iac = emvDetails.getIssuerActionCodeDefault() + emvDetails.getIssuerActionCodeDenial()
        + emvDetails.getIssuerActionCodeOnline();
    details.tsi = emvDetails.getTransactionStatusInformationFirstGenerate();
    details.cardApplicationVersionNumber = chipCard.getCardApplicationVersionNumber();

    // Works on the same record, so it must run before the return. The lines above do not set the
    // cryptogram amount, currency code, date or transaction type.
    copyCryptogramDetails(details, emvDetails);
    return details;
}

boost::optional<EftAuthorizationPaymentChannelDetails> setEftAuthorizationPaymentChannelDetails(Eft::Payment const& payment)
{
    try
    {
        EftAuthorizationPaymentChannelDetails details;
        details.acquirerId = payment.getAcquirerId();
        details.cardAcceptorNumber = payment.getCardAcceptorNumber();
        // A missing device is not a failure: deviceDetails keeps its default value, and the rest
        // of the channel record is still filled and returned.
        if (auto const device = payment.getPaymentDeviceDetails())
            details.deviceDetails = *device;
        else
            SC_LOG(2) << "setEftAuthorizationPaymentChannelDetails: deviceDetails are null";
        details.paymentChannelCounter = payment.getPaymentChannelCounter();
        details.paymentChannelId = payment.getPaymentChannelId();
        // This is the payment's own trace number. For a reversal, the request later replaces it
        // with the reversal's number.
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
        // The member pointer tells the shared template which field of this record takes the IV.
        return cardRecordOf(card, iinRangeTexts, &EftAuthorizationCardDetails::iv);
    }
    catch (std::exception const& e)
    {
        LogException("convertToEftAuthorizationCardDetails", 235, e);
        return boost::none;
    }
}

} // namespace ServerClient
