#pragma once

#include "Currency.h"

#include <boost/optional.hpp>

#include <cstdint>

namespace TransactionProcessor::Payments
{

// The amounts of a payment in minor units of one currency. The parts a payment may lack
// (cashback, gratuity, donation, surcharge) are optional rather than zero.
class AmountDetails
{
public:
    AmountDetails() = default;
    AmountDetails(std::uint64_t amount, Currency const& currency) : amount_(amount), currency_(currency) {}
    virtual ~AmountDetails() = default;
    AmountDetails(AmountDetails const&) = default;
    AmountDetails& operator=(AmountDetails const&) = default;

    // Virtual so that payment kinds whose total is derived (e.g. from items) can compute it.
    virtual std::uint64_t getAmount() const { return amount_; }
    Currency getCurrency() const { return currency_; }
    boost::optional<std::uint64_t> getCashback() const { return cashback_; }
    boost::optional<std::uint64_t> getGratuity() const { return gratuity_; }
    boost::optional<std::uint64_t> getCharitableDonation() const { return charitableDonation_; }
    boost::optional<std::uint64_t> getSurcharge() const { return surcharge_; }

    void setAmount(std::uint64_t amount) { amount_ = amount; }
    void setCurrency(Currency const& currency) { currency_ = currency; }
    void setCashback(boost::optional<std::uint64_t> value) { cashback_ = value; }
    void setGratuity(boost::optional<std::uint64_t> value) { gratuity_ = value; }
    void setCharitableDonation(boost::optional<std::uint64_t> value) { charitableDonation_ = value; }
    void setSurcharge(boost::optional<std::uint64_t> value) { surcharge_ = value; }

private:
    std::uint64_t amount_ = 0;
    Currency currency_;
    boost::optional<std::uint64_t> cashback_;
    boost::optional<std::uint64_t> gratuity_;
    boost::optional<std::uint64_t> charitableDonation_;
    boost::optional<std::uint64_t> surcharge_;
};

} // namespace TransactionProcessor::Payments
