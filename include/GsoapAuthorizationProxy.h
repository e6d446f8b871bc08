#pragma once

#include <AuthorizationResult.h>

#include <ServerClientBlobClientProxy.h>

#include <string>

namespace ServerClient
{

class EftAuthorizationRequest;

// One Authorize exchange per call over its own engine context, with the server verified
// against the terminal's CA file. Never retries: the client counts the attempts.
class GsoapAuthorizationProxy
{
public:
    explicit GsoapAuthorizationProxy(std::string const& endpointUrl);
    ~GsoapAuthorizationProxy();
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapAuthorizationProxy(GsoapAuthorizationProxy const&) = delete;
    GsoapAuthorizationProxy& operator=(GsoapAuthorizationProxy const&) = delete;

    TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
    authorize(EftAuthorizationRequest const& request);

    // For diagnostics: the engine context, e.g. to watch its memory.
    soap const* engineContext() const { return clientProxy.soap; }

private:
    // Declared before the proxy, which keeps only a pointer to its text.
    std::string const endpointUrl;
    ServerClientBlob::ClientProxy clientProxy;
};

} // namespace ServerClient
