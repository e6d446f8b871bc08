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
// The host's logger, where it is named below, is GetGlobalLogConfig, read before every line, and
// LOG for each line the threshold lets through; what a log sink throws never leaves, since the
// EntryWrapper that hands it the line drops it.
//  - The constructor: std::bad_alloc; whatever the host's gsoap::setGsoapDefaultTimeouts
//    throws; and, when the TLS set-up fails, whatever the host's logger throws for the
//    level-0 line "GsoapSettlementProxy SSL error".
//  - connect() and disconnect(): std::bad_alloc, whatever the host's logger throws for the
//    level-2 line that names the call, and whatever the manager's operation throws.
//  - settle(): whatever is thrown inside, of any type, is logged through the host's LogException
//    and the response returned as it stands. What passes on: whatever LogException throws
//    while it logs a failure, and std::bad_alloc should memory run out meanwhile.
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
