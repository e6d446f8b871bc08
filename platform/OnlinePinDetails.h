#pragma once

#include <string>

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// The enciphered PIN of an online-PIN verification and the DUKPT key it was enciphered
// under. Secret material: deliberately without a stream operator.
class OnlinePinDetails
{
public:
    std::string const& getKeySerialNumber() const { return keySerialNumber_; }
    std::string const& getKeySerialNumberDescriptor() const { return keySerialNumberDescriptor_; }
    std::string const& getPinBlock() const { return pinBlock_; }

    void setKeySerialNumber(std::string value) { keySerialNumber_ = std::move(value); }
    void setKeySerialNumberDescriptor(std::string value) { keySerialNumberDescriptor_ = std::move(value); }
    void setPinBlock(std::string value) { pinBlock_ = std::move(value); }

private:
    std::string keySerialNumber_;
    std::string keySerialNumberDescriptor_;
    std::string pinBlock_;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
