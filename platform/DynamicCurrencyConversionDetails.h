#pragma once

#include "AmountDetails.h"
#include "EftPaymentEnumerations.h"

#include <cstdint>
#include <memory>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The currency-conversion offer made to the cardholder and what became of it. Fees are in
// minor units of the merchant's currency; the cardholder-currency amounts are those the
// cardholder pays when the offer was accepted.
class DynamicCurrencyConversionDetails
{
public:
    std::uint64_t getCommissionFee() const { return commissionFee_; }
    double getConversionRate() const { return conversionRate_; }
    DynamicCurrencyConversionIndicatorType getIndicator() const { return indicator_; }
    std::uint64_t getMarkupFee() const { return markupFee_; }
    std::shared_ptr<AmountDetails> getCardholderCurrencyAmount() const { return cardholderCurrencyAmount_; }

    void setCommissionFee(std::uint64_t value) { commissionFee_ = value; }
    void setConversionRate(double value) { conversionRate_ = value; }
    void setIndicator(DynamicCurrencyConversionIndicatorType value) { indicator_ = value; }
    void setMarkupFee(std::uint64_t value) { markupFee_ = value; }
    void setCardholderCurrencyAmount(std::shared_ptr<AmountDetails> value) { cardholderCurrencyAmount_ = std::move(value); }

private:
    std::uint64_t commissionFee_ = 0;
    double conversionRate_ = 0.0;
    DynamicCurrencyConversionIndicatorType indicator_ = DynamicCurrencyConversionIndicatorType::NotSet;
    std::uint64_t markupFee_ = 0;
    std::shared_ptr<AmountDetails> cardholderCurrencyAmount_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
