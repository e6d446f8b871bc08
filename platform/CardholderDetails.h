#pragma once

#include <string>

namespace TransactionProcessor::Payments
{

// The address the cardholder gave for address verification of a card-not-present payment.
class CardholderDetails
{
public:
    std::string const& getAddressVerificationSystemHouseNumber() const { return houseNumber_; }
    std::string const& getAddressVerificationSystemPostcode() const { return postcode_; }

    void setAddressVerificationSystemHouseNumber(std::string value) { houseNumber_ = std::move(value); }
    void setAddressVerificationSystemPostcode(std::string value) { postcode_ = std::move(value); }

private:
    std::string houseNumber_;
    std::string postcode_;
};

} // namespace TransactionProcessor::Payments
