/*
 * Carries the figures of a conversion offer side by side; nothing here derives one from another,
 * so whoever fills them keeps amount, rate and fees consistent.
 */
#pragma once

#include <EftPaymentEnumerations.h>

namespace ServerClient
{

// The currency-conversion offer of a settled payment, in major units of the merchant's currency.
struct EftSettlementDynamicCurrencyConversionDetails
{
    double merchantCurrencyAmount = 0.0;
    // The initializer 0 lies outside this range, so an untouched struct cannot pass for one with a
    // real currency.
    int merchantCurrencyId = 0; // 1 to 999
    double conversionRate = 0.0;
    double commissionFee = 0.0;
    double markupFee = 0.0;
    TransactionProcessor::Payments::ElectronicFundsTransfer::DynamicCurrencyConversionIndicatorType indicator =
        TransactionProcessor::Payments::ElectronicFundsTransfer::DynamicCurrencyConversionIndicatorType::NotSet;
};

// Amounts, rate and fees are compared exactly, so a rate that was recomputed or rounded
// differently makes two offers unequal even when they print alike.
inline bool operator==(EftSettlementDynamicCurrencyConversionDetails const& a,
                       EftSettlementDynamicCurrencyConversionDetails const& b)
{
    return a.merchantCurrencyAmount == b.merchantCurrencyAmount && a.merchantCurrencyId == b.merchantCurrencyId
        && a.conversionRate == b.conversionRate && a.commissionFee == b.commissionFee && a.markupFee == b.markupFee
        && a.indicator == b.indicator;
}
inline bool operator!=(EftSettlementDynamicCurrencyConversionDetails const& a,
                       EftSettlementDynamicCurrencyConversionDetails const& b)
{
    return !(a == b);
}

} // namespace ServerClient
