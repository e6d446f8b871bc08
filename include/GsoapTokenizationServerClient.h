#pragma once

#include "GsoapTokenizationProxy.h"
#include "ITokenizationServerClient.h"

#include <IExternalCommunicationsManager.h>

#include <string>

namespace ServerClient
{

// Online tokenization over the gateway's SOAP service: one signed attempt per call, whatever
// the answer. The host owns the communications manager and keeps it alive as long as the
// client; the client only forwards connect() and disconnect() to it.
//
// What may leave each function:
// The host's logger, where it is named below, is GetGlobalLogConfig, read before every line, and
// LOG for each line the threshold lets through; what a log sink throws never leaves, since the
// EntryWrapper that hands it the line drops it.
//  - The constructor: std::bad_alloc; whatever the host's gsoap::setGsoapDefaultTimeouts
//    throws; and, when the TLS set-up fails, whatever the host's logger throws for the
//    level-0 line "GsoapTokenizationProxy SSL error".
//  - connect() and disconnect(): std::bad_alloc, whatever the host's logger throws for the
//    level-2 line that names the call, and whatever the manager's operation throws.
//  - tokenize(): whatever is thrown inside, of any type, is logged through the host's
//    LogException and the response returned as it stands. What passes on: whatever
//    LogException throws while it logs a failure, and std::bad_alloc should memory run out
//    meanwhile.
class GsoapTokenizationServerClient : public ITokenizationServerClient
{
public:
    GsoapTokenizationServerClient(ExternalCommunications::IExternalCommunicationsManager& manager,
                                  std::string const& endpointUrl);
    ~GsoapTokenizationServerClient() override;
    // A copy would share the proxy's engine context.
    GsoapTokenizationServerClient(GsoapTokenizationServerClient const&) = delete;
    GsoapTokenizationServerClient& operator=(GsoapTokenizationServerClient const&) = delete;

    bool connect() override;
    void disconnect() override;
    // Every failure is logged and reported in the response.
    TokenizationResponse tokenize(TransactionProcessor::Payments::IPayment const& payment,
                                  MerchantStoreSignature const& signature) override;

private:
    // Stored as its address, like a pointer, but never null and never reseated.
    ExternalCommunications::IExternalCommunicationsManager& manager;
    GsoapTokenizationProxy proxy;
};

} // namespace ServerClient
