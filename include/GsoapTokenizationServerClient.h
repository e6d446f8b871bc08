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
    // Lets nothing through: every failure is logged and reported in the response.
    TokenizationResponse tokenize(TransactionProcessor::Payments::IPayment const& payment,
                                  MerchantStoreSignature const& signature) override;

private:
    ExternalCommunications::IExternalCommunicationsManager& manager;
    GsoapTokenizationProxy proxy;
};

} // namespace ServerClient
