#include "GsoapCall.h"

namespace ServerClient
{

bool hasGsoapEndpoint(ServerClientBlob::ClientProxy const& proxy)
{
    return proxy.soap_endpoint != nullptr && *proxy.soap_endpoint != '\0';
}

int refuseGsoapCallWithoutEndpoint(ServerClientBlob::ClientProxy& proxy)
{
    // The text reaches the host's log through the engine's fault printers; an empty detail
    // replaces whatever an earlier failure (e.g. the TLS set-up) left there.
    return soap_set_sender_error(proxy.soap, "No endpoint URL is configured for this service", "",
                                 gsoapNoEndpointError);
}

} // namespace ServerClient
