#pragma once

#include <string>

namespace TransactionProcessor::Payments
{

// What every payment of the host offers, whatever its kind.
class IPayment
{
public:
    virtual ~IPayment() = default;
    virtual std::string getId() const = 0;
};

} // namespace TransactionProcessor::Payments
