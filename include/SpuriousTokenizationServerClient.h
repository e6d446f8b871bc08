#pragma once

#include "ITokenizationServerClient.h"

namespace ServerClient
{

// Offline stand-in for terminals without a gateway: no network, no log, always a default
// response (error code -1). Throws nothing.
class SpuriousTokenizationServerClient : public ITokenizationServerClient
{
public:
    SpuriousTokenizationServerClient() = default;
    ~SpuriousTokenizationServerClient() override = default;

    bool connect() override;
    void disconnect() override;
    TokenizationResponse tokenize(TransactionProcessor::Payments::IPayment const& payment,
                                  MerchantStoreSignature const& signature) override;
};

} // namespace ServerClient
