#include "GsoapCall.h"

#include <strings.h>

namespace ServerClient
{
namespace
{
char const kHttpsScheme[] = "https://";

bool isMissing(char const* endpoint) { return endpoint == nullptr || *endpoint == '\0'; }

bool isHttps(char const* endpoint) { return strncasecmp(endpoint, kHttpsScheme, sizeof kHttpsScheme - 1) == 0; }
} // namespace

bool hasGsoapEndpoint(ServerClientBlob::ClientProxy const& proxy)
{
    return !isMissing(proxy.soap_endpoint) && isHttps(proxy.soap_endpoint);
}

int refuseGsoapCallWithoutEndpoint(ServerClientBlob::ClientProxy& proxy)
{
    // The text reaches the host's log through the engine's fault printers; an empty detail
    // replaces whatever an earlier failure (e.g. the TLS set-up) left there. The URL itself is
    // not repeated: it may carry credentials.
    char const* const reason = isMissing(proxy.soap_endpoint)
                                   ? "No endpoint URL is configured for this service"
                                   : "The endpoint URL of this service is not https: nothing was sent";
    return soap_set_sender_error(proxy.soap, reason, "", gsoapNoEndpointError);
}

} // namespace ServerClient
