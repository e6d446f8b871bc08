#pragma once

#include "IPayment.h"

#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// A card payment processed by electronic funds transfer.
class Payment : public IPayment
{
public:
    explicit Payment(std::string id = {}) : id_(std::move(id)) {}

    std::string getId() const override { return id_; }
    void setId(std::string id) { id_ = std::move(id); }

private:
    std::string id_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
