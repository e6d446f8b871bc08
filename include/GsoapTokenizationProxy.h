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
    // May throw std::bad_alloc; whatever the host's gsoap::setGsoapDefaultTimeouts throws; and,
    // when the TLS set-up fails, whatever the host's logger (GetGlobalLogConfig, LOG) throws for
    // the level-0 line "GsoapTokenizationProxy SSL error". Not explicit: host code may initialise a
    // proxy straight from the endpoint URL.
    GsoapTokenizationProxy(std::string const& endpointUrl);
    ~GsoapTokenizationProxy();
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapTokenizationProxy(GsoapTokenizationProxy const&) = delete;
    GsoapTokenizationProxy& operator=(GsoapTokenizationProxy const&) = delete;

    // The answer, or a default response (error code -1) when none could be read. What the
    // lines before the exchange and building the wire request throw reaches the caller:
    // std::bad_alloc; std::out_of_range for details stamped with a time the platform's time_t
    // cannot carry; whatever the host's convertPtimeToEpoch throws for that time; and whatever
    // the host's logger (GetGlobalLogConfig, LOG) throws for the lines written on the way (the
    // card data's length at level 0, an encryption or format type the wire has no value for).
    // A later std::exception is logged here through the host's LogException. What may still
    // leave: an exception of no std::exception type from the logger (LOG, or LogGsoapError for
    // a failed exchange), whatever LogException throws while it logs, and std::bad_alloc should
    // memory run out meanwhile.
    TokenizationResponse tokenize(TokenizationRequest const& request);

    // For diagnostics: the engine context, e.g. to watch its memory.
    soap const* engineContext() const { return clientProxy.soap; }

private:
    // Declared before the proxy, which keeps only a pointer to its text.
    std::string const endpointUrl;
    ServerClientBlob::ClientProxy clientProxy;
};

} // namespace ServerClient
