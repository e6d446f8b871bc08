#pragma once

#include "TokenizationRequest.h"
#include "TokenizationResponse.h"

#include <ServerClientBlobClientProxy.h>

#include <string>

namespace ServerClient
{

// One Tokenize exchange per call over its own engine context, with the server verified
// against the terminal's CA file. Each call's wire objects are released once its answer is
// converted, so a proxy that lives as long as the terminal does not grow.
class GsoapTokenizationProxy
{
public:
    // May throw std::bad_alloc. Not explicit: host code may initialise a proxy straight from
    // the endpoint URL.
    GsoapTokenizationProxy(std::string const& endpointUrl);
    ~GsoapTokenizationProxy();
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapTokenizationProxy(GsoapTokenizationProxy const&) = delete;
    GsoapTokenizationProxy& operator=(GsoapTokenizationProxy const&) = delete;

    // The answer, or a default response (error code -1) when none could be read. An exception
    // from building the wire request reaches the caller: std::bad_alloc, and std::out_of_range
    // for details stamped with a time the platform's time_t cannot carry. A later std::exception
    // is logged here; only std::bad_alloc may still leave, should memory run out while it is
    // logged.
    TokenizationResponse tokenize(TokenizationRequest const& request);

    // For diagnostics: the engine context, e.g. to watch its memory.
    soap const* engineContext() const { return clientProxy.soap; }

private:
    // Declared before the proxy, which keeps only a pointer to its text.
    std::string const endpointUrl;
    ServerClientBlob::ClientProxy clientProxy;
};

} // namespace ServerClient
