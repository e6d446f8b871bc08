#pragma once

#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The transaction data a cryptogram was computed over, as the terminal sent them to the card.
class CryptogramDetails
{
public:
    // Numeric ISO 4217 code as the card saw it, e.g. "0826".
    std::string const& getCryptogramCurrencyCode() const { return cryptogramCurrencyCode_; }
    std::string const& getCryptogramAmount() const { return cryptogramAmount_; }
    std::string const& getCryptogramDate() const { return cryptogramDate_; }
    std::string const& getCryptogramTransactionType() const { return cryptogramTransactionType_; }

    void setCryptogramCurrencyCode(std::string value) { cryptogramCurrencyCode_ = std::move(value); }
    void setCryptogramAmount(std::string value) { cryptogramAmount_ = std::move(value); }
    void setCryptogramDate(std::string value) { cryptogramDate_ = std::move(value); }
    void setCryptogramTransactionType(std::string value) { cryptogramTransactionType_ = std::move(value); }

private:
    std::string cryptogramCurrencyCode_;
    std::string cryptogramAmount_;
    std::string cryptogramDate_;
    std::string cryptogramTransactionType_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
