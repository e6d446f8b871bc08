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
    // May throw std::bad_alloc; whatever the host's gsoap::setGsoapDefaultTimeouts throws; and,
    // when the TLS set-up fails, whatever the host's logger (GetGlobalLogConfig, LOG) throws for
    // the level-0 line "GsoapAuthorizationProxy SSL error". Not explicit: host code may initialise
    // a proxy straight from the endpoint URL.
    GsoapAuthorizationProxy(std::string const& endpointUrl);
    ~GsoapAuthorizationProxy();
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapAuthorizationProxy(GsoapAuthorizationProxy const&) = delete;
    GsoapAuthorizationProxy& operator=(GsoapAuthorizationProxy const&) = delete;

    // Every std::exception and boost::exception raised inside is logged through the host's
    // LogException and the result returned as it stands. What may still leave: std::bad_alloc
    // (the result's copy of the payment id, or while a failure is logged); whatever
    // LogException throws while it logs one; and an exception of neither kind from the host's
    // code called on the way: convertPtimeToEpoch for the request's times, ptime_from_epoch for
    // the answer's, the logger (GetGlobalLogConfig and LOG for each line, LogGsoapError for a
    // failed exchange) and the payment model's operator<< for the line of an answer that
    // reports an error.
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
