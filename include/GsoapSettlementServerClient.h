#pragma once

#include "GsoapSettlementProxy.h"
#include "ISettlementServerClient.h"

#include <IExternalCommunicationsManager.h>

#include <string>

namespace ServerClient
{

// Online settlement over the gateway's SOAP service: one signed attempt per payment. The host
// owns the communications manager and keeps it alive as long as the client.
//
// What may leave each function:
//  - The constructor: std::bad_alloc.
//  - connect() and disconnect(): std::bad_alloc, and whatever the manager's operation throws.
//  - settle(): whatever is thrown inside is logged and the response returned as it stands; only
//    std::bad_alloc passes on, should memory run out while a failure is being logged.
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
