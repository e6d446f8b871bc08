#pragma once

#include "GsoapSettlementProxy.h"
#include "ISettlementServerClient.h"

#include <IExternalCommunicationsManager.h>

#include <string>

namespace ServerClient
{

// Online settlement over the gateway's SOAP service: one signed attempt per payment. Nothing
// thrown inside reaches the host: failures come back in the response and the host's log. The
// host owns the communications manager and keeps it alive as long as the client.
class GsoapSettlementServerClient : public ISettlementServerClient
{
public:
    GsoapSettlementServerClient(ExternalCommunications::IExternalCommunicationsManager& manager,
                                std::string const& endpointUrl);
    ~GsoapSettlementServerClient() override;
    // A copy would share the proxy's engine context.
    GsoapSettlementServerClient(GsoapSettlementServerClient const&) = delete;
    GsoapSettlementServerClient& operator=(GsoapSettlementServerClient const&) = delete;

    bool connect() override;
    void disconnect() override;
    EftSettlementResponse settle(TransactionProcessor::Payments::IPayment const& payment,
                                 MerchantStoreSignature const& signature) override;

private:
    ExternalCommunications::IExternalCommunicationsManager& manager;
    GsoapSettlementProxy proxy;
};

} // namespace ServerClient
