#pragma once

#include "GsoapAuthorizationProxy.h"
#include "IAuthorizationServerClient.h"

#include <IExternalCommunicationsManager.h>

#include <string>

namespace ServerClient
{

// Online authorization over the gateway's SOAP service: up to three signed attempts while the
// answer reports an error. The host owns the communications manager and keeps it alive as
// long as the client.
class GsoapAuthorizationServerClient : public IAuthorizationServerClient
{
public:
    GsoapAuthorizationServerClient(ExternalCommunications::IExternalCommunicationsManager& manager,
                                   std::string const& endpointUrl);
    ~GsoapAuthorizationServerClient() override;
    GsoapAuthorizationServerClient(GsoapAuthorizationServerClient const&) = delete;
    GsoapAuthorizationServerClient& operator=(GsoapAuthorizationServerClient const&) = delete;

    bool connect() override;
    void disconnect() override;
    TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
    authorize(TransactionProcessor::Payments::IPayment const& payment, MerchantStoreSignature const& signature) override;

private:
    ExternalCommunications::IExternalCommunicationsManager& manager;
    GsoapAuthorizationProxy proxy;
};

} // namespace ServerClient
