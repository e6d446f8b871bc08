#pragma once

#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The issuer's data for the card's second GENERATE AC: authentication data and scripts.
class EmvResult
{
public:
    std::string const& getIssuerAuthenticationData() const { return issuerAuthenticationData_; }
    std::string const& getIssuerScriptData() const { return issuerScriptData_; }

    void setIssuerAuthenticationData(std::string const& value) { issuerAuthenticationData_ = value; }
    void setIssuerScriptData(std::string const& value) { issuerScriptData_ = value; }

private:
    std::string issuerAuthenticationData_;
    std::string issuerScriptData_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
