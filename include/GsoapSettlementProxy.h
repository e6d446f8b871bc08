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
    explicit GsoapSettlementProxy(std::string const& endpointUrl);
    ~GsoapSettlementProxy();
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapSettlementProxy(GsoapSettlementProxy const&) = delete;
    GsoapSettlementProxy& operator=(GsoapSettlementProxy const&) = delete;

    // A failed exchange gives the unanswered response (error code -1, empty texts). An
    // exception of the wire conversion passes to the caller.
    EftSettlementResponse settle(EftSettlementRequest const& request);

    // For diagnostics: the engine context, e.g. to watch its memory.
    soap const* engineContext() const { return clientProxy.soap; }

private:
    // Declared before the proxy, which keeps only a pointer to its text.
    std::string const endpointUrl;
    ServerClientBlob::ClientProxy clientProxy;
};

} // namespace ServerClient
