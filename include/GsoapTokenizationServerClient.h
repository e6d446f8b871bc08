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
//  - The constructor: std::bad_alloc.
//  - connect() and disconnect(): std::bad_alloc, and whatever the manager's operation throws.
//  - tokenize(): whatever is thrown inside is logged and the response returned as it stands;
//    only std::bad_alloc passes on, should memory run out while a failure is being logged.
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
