#pragma once

#include "AuthorizationBaseResponseMessage.h"

#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The outcome of an online authorization as the host keeps it.
class AuthorizationResult : public AuthorizationBaseResponseMessage
{
public:
    AuthorizationResult() = default;
    explicit AuthorizationResult(std::string paymentId) : paymentId_(std::move(paymentId)) {}

    std::string const& getPaymentId() const { return paymentId_; }

private:
    std::string paymentId_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
