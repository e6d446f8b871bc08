#pragma once

#include <ContactlessDetails.h>
#include <DonationDetails.h>
#include <EftAuthorizationAmounts.h>
#include <EftAuthorizationCardDetails.h>
#include <EftAuthorizationDynamicCurrencyConversionDetails.h>
#include <EftAuthorizationEmvDetails.h>
#include <EftAuthorizationPaymentChannelDetails.h>

#include <AmountDetails.h>
#include <CardDetails.h>
#include <DynamicCurrencyConversionDetails.h>
#include <EftPayment.h>
#include <EmvDetails.h>
#include <IntegratedCircuitCardDetails.h>

#include <boost/optional.hpp>

#include <memory>

// Take the authorization request's detail records from the host payment's records. Each
// gives an empty optional when its record cannot be built; the currency-conversion, card and
// payment-channel conversions log why and swallow the error, so a faulty host record only
// leaves that part out of the request.
namespace ServerClient
{

// Donations are never taken from the payment: always empty.
boost::optional<DonationDetails>
obtainDonationDetails(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

// The offer is described in the merchant's currency, whatever the cardholder chose.
boost::optional<EftAuthorizationDynamicCurrencyConversionDetails> convertToEftAuthorizationDccDetails(
    TransactionProcessor::Payments::ElectronicFundsTransfer::DynamicCurrencyConversionDetails const& dccDetails,
    std::shared_ptr<TransactionProcessor::Payments::AmountDetails> const& merchantCurrencyAmount);

boost::optional<EftAuthorizationAmounts>
convertToEftAuthorizationAmount(std::shared_ptr<TransactionProcessor::Payments::AmountDetails> const& amountDetails);

// First GENERATE AC data only; never empty. Host exceptions pass through.
boost::optional<EftAuthorizationEmvDetails> convertToEftAuthorizationEmvDetails(
    TransactionProcessor::Payments::ElectronicFundsTransfer::EmvDetails const& emvDetails,
    TransactionProcessor::Payments::IntegratedCircuitCardDetails const& chipCard);

boost::optional<EftAuthorizationPaymentChannelDetails>
setEftAuthorizationPaymentChannelDetails(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment);

boost::optional<EftAuthorizationCardDetails>
convertToEftAuthorizationCardDetails(TransactionProcessor::Payments::CardDetails const& cardDetails);

} // namespace ServerClient
