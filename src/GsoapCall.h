#pragma once

#include "ServerClientBlobClientProxy.h"

namespace ServerClient
{

// Engine code of a call refused for want of an endpoint; the one the service wrappers have
// always received for it.
constexpr int gsoapNoEndpointError = 50;

// Whether the proxy has an endpoint to send to. Without one the engine would write the
// signed request to standard output and read its answer from standard input.
bool hasGsoapEndpoint(ServerClientBlob::ClientProxy const& proxy);

// Marks the proxy's context as failed for want of an endpoint and gives the code.
int refuseGsoapCallWithoutEndpoint(ServerClientBlob::ClientProxy& proxy);

// Runs one request-response operation of the proxy on its own endpoint with the operation's
// default SOAP action, e.g. callGsoap(proxy, &ClientProxy::Authorize, request, response).
// Gives the engine's code: 0 on success. Without an endpoint nothing is written or read,
// the response is left as it is and the code is gsoapNoEndpointError.
template <typename Request, typename Response>
int callGsoap(ServerClientBlob::ClientProxy& proxy,
              int (ServerClientBlob::ClientProxy::*operation)(char const*, char const*, Request*, Response&),
              Request* request, Response& response)
{
    if (!hasGsoapEndpoint(proxy))
        return refuseGsoapCallWithoutEndpoint(proxy);
    return (proxy.*operation)(nullptr, nullptr, request, response);
}

} // namespace ServerClient
