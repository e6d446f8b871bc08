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
    // May throw std::bad_alloc. Not explicit: host code may initialise a proxy straight from
    // the endpoint URL.
    GsoapAuthorizationProxy(std::string const& endpointUrl);
    ~GsoapAuthorizationProxy();
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapAuthorizationProxy(GsoapAuthorizationProxy const&) = delete;
    GsoapAuthorizationProxy& operator=(GsoapAuthorizationProxy const&) = delete;

    // Every std::exception and boost::exception raised inside is logged and the result
    // returned as it stands. What may still leave: std::bad_alloc (the result's copy of the
    // payment id, or while a failure is logged) and an exception of neither kind from the
    // host's functions that the wire conversion calls.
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
