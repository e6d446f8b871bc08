#pragma once

#include <string>

namespace TransactionProcessor::Payments
{

// The merchant's token for a card kept on file, which stands in for the card itself.
class TokenDetails
{
public:
    TokenDetails() = default;
    explicit TokenDetails(std::string merchantTokenId) : merchantTokenId_(std::move(merchantTokenId)) {}

    std::string const& getMerchantTokenId() const { return merchantTokenId_; }
    void setMerchantTokenId(std::string value) { merchantTokenId_ = std::move(value); }

private:
    std::string merchantTokenId_;
};

} // namespace TransactionProcessor::Payments
