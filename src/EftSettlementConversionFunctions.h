#pragma once

#include <EftSettlementAmounts.h>
#include <EftSettlementCardDetails.h>
#include <EftSettlementDynamicCurrencyConversionDetails.h>
#include <EftSettlementEmvDetails.h>
#include <EftSettlementPaymentChannelDetails.h>

#include <AmountDetails.h>
#include <CardDetails.h>
#include <DynamicCurrencyConversionDetails.h>
#include <EftPayment.h>
#include <EmvDetails.h>
#include <IntegratedCircuitCardDetails.h>

#include <boost/optional.hpp>

#include <memory>

// Take the settlement request's detail records from the host payment's records. Each gives an
// empty optional when its record cannot be built; the currency-conversion, card and
// payment-channel conversions log why and swallow the error, so a faulty host record only
// leaves that part out of the request. The EMV conversion always gives a record and lets host
// exceptions pass.
namespace ServerClient
{

boost::optional<EftSettlementAmounts>
convertToEftSettlementAmount(std::shared_ptr<TransactionProcessor::Payments::AmountDetails> const& amountDetails);

// The offer is described in the merchant's currency, whatever the cardholder chose.
boost::optional<EftSettlementDynamicCurrencyConversionDetails> convertToEftSettlementDccDetails(
    TransactionProcessor::Payments::ElectronicFundsTransfer::DynamicCurrencyConversionDetails const& dccDetails,
    std::shared_ptr<TransactionProcessor::Payments::AmountDetails> const& merchantCurrencyAmount);

boost::optional<EftSettlementCardDetails>
convertToEftSettlementCardDetails(TransactionProcessor::Payments::CardDetails const& cardDetails);

boost::optional<EftSettlementPaymentChannelDetails>
setEftSettlementPaymentChannelDetails(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

boost::optional<EftSettlementEmvDetails> convertToEftSettlementEmvDetails(
    TransactionProcessor::Payments::ElectronicFundsTransfer::EmvDetails const& emvDetails,
    TransactionProcessor::Payments::IntegratedCircuitCardDetails const& chipCard);

// Which GENERATE AC the settlement's cryptogram data come from. The second one applies when
// the card produced second-generate data and the first GENERATE AC asked to go online; the
// first one applies when it left a TVR or a TSI. Each fill sets the CID, TSI, TVR,
// application cryptogram and IAD, and says whether it ran.
namespace detail
{

// Whether the CID byte asks for online authorization (an ARQC): bit 0x80.
bool indicatesAuthorizationRequestCryptogram(unsigned char cryptogramInformationData);

bool setCidFromSecondGen(EftSettlementEmvDetails& details,
                         TransactionProcessor::Payments::ElectronicFundsTransfer::EmvDetails const& emvDetails,
                         TransactionProcessor::Payments::IntegratedCircuitCardDetails const& chipCard);

bool setCidFromFirstGen(EftSettlementEmvDetails& details,
                        TransactionProcessor::Payments::ElectronicFundsTransfer::EmvDetails const& emvDetails,
                        TransactionProcessor::Payments::IntegratedCircuitCardDetails const& chipCard);

// The second-generate fill when it applies, else the first-generate one.
bool setCryptogramData(EftSettlementEmvDetails& details,
                       TransactionProcessor::Payments::ElectronicFundsTransfer::EmvDetails const& emvDetails,
                       TransactionProcessor::Payments::IntegratedCircuitCardDetails const& chipCard);

} // namespace detail

} // namespace ServerClient
