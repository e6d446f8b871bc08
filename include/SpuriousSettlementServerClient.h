#pragma once

#include "ISettlementServerClient.h"

namespace ServerClient
{

// Offline stand-in for terminals without a gateway: no network, always a default response,
// which reports an error. Throws nothing.
class SpuriousSettlementServerClient : public ISettlementServerClient
{
public:
    SpuriousSettlementServerClient() = default;
    ~SpuriousSettlementServerClient() override = default;

    bool connect() override;
    void disconnect() override;
    EftSettlementResponse settle(TransactionProcessor::Payments::IPayment const& payment,
                                 MerchantStoreSignature const& signature) override;
};

} // namespace ServerClient
