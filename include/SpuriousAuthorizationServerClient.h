#pragma once

#include "IAuthorizationServerClient.h"

namespace ServerClient
{

// Offline stand-in for terminals without a gateway: no network, always the host's default result.
// Throws nothing.
class SpuriousAuthorizationServerClient : public IAuthorizationServerClient
{
public:
    SpuriousAuthorizationServerClient() = default;
    ~SpuriousAuthorizationServerClient() override = default;

    bool connect() override;
    void disconnect() override;
    TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
    authorize(TransactionProcessor::Payments::IPayment const& payment, MerchantStoreSignature const& signature) override;
};

} // namespace ServerClient
