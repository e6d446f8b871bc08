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
    // May throw std::bad_alloc; whatever the host's gsoap::setGsoapDefaultTimeouts throws; and,
    // when the TLS set-up fails, whatever the host's logger (GetGlobalLogConfig, LOG) throws for
    // the level-0 line "GsoapSettlementProxy SSL error". Not explicit: host code may initialise a
    // proxy straight from the endpoint URL.
    GsoapSettlementProxy(std::string const& endpointUrl);
    ~GsoapSettlementProxy();
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapSettlementProxy(GsoapSettlementProxy const&) = delete;
    GsoapSettlementProxy& operator=(GsoapSettlementProxy const&) = delete;

    // A failed exchange gives the unanswered response (error code -1, empty texts). An
    // exception of the wire conversion passes to the caller: std::bad_alloc, std::out_of_range
    // for a time the platform's time_t cannot carry, and whatever the host's code it calls
    // throws (convertPtimeToEpoch for the request's times; the logger, GetGlobalLogConfig and
    // LOG, for the line of an enumeration out of range). Whatever is thrown later, of any type,
    // is logged here through the host's LogException; what may still leave is what
    // LogException throws while it logs it, and std::bad_alloc should memory run out meanwhile.
    EftSettlementResponse settle(EftSettlementRequest const& request);

    // For diagnostics: the engine context, e.g. to watch its memory.
    soap const* engineContext() const { return clientProxy.soap; }

private:
    // Declared before the proxy, which keeps only a pointer to its text.
    std::string const endpointUrl;
    ServerClientBlob::ClientProxy clientProxy;
};

} // namespace ServerClient
