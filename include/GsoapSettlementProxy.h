#pragma once

#include "EftSettlementResponse.h"

#include <ServerClientBlobClientProxy.h>

#include <string>

namespace ServerClient
{

class EftSettlementRequest;

// One Settle exchange per call over its own engine context, with the server verified against
// the terminal's CA file. Each call's wire objects are released when its answer is converted.
class GsoapSettlementProxy
{
public:
    // May throw std::bad_alloc. Not explicit: host code may initialise a proxy straight from
    // the endpoint URL.
    GsoapSettlementProxy(std::string const& endpointUrl);
    ~GsoapSettlementProxy();
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapSettlementProxy(GsoapSettlementProxy const&) = delete;
    GsoapSettlementProxy& operator=(GsoapSettlementProxy const&) = delete;

    // A failed exchange gives the unanswered response (error code -1, empty texts). An
    // exception of the wire conversion passes to the caller: std::bad_alloc, std::out_of_range
    // for a time the platform's time_t cannot carry, and whatever the host's functions it calls
    // throw. Whatever is thrown later is logged here; only std::bad_alloc may still leave,
    // should memory run out while it is logged.
    EftSettlementResponse settle(EftSettlementRequest const& request);

    // For diagnostics: the engine context, e.g. to watch its memory.
    soap const* engineContext() const { return clientProxy.soap; }

private:
    // Declared before the proxy, which keeps only a pointer to its text.
    std::string const endpointUrl;
    ServerClientBlob::ClientProxy clientProxy;
};

} // namespace ServerClient
