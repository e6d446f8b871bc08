#pragma once

#include "GsoapAnswerGuard.h"

#include "ServerClientBlobClientProxy.h"

namespace ServerClient
{

// Engine code of a call refused before anything is sent: no endpoint, or one that is not
// HTTPS. The one the service wrappers have always received for a missing endpoint.
constexpr int gsoapNoEndpointError = 50;

// Whether the proxy has an endpoint it may send a signed request to: an https URL. Without an
// endpoint the engine would write the request to standard output and read its answer from
// standard input; over http the encrypted card data and the signature would travel in clear.
bool hasGsoapEndpoint(ServerClientBlob::ClientProxy const& proxy);

// Marks the proxy's context as failed, with a fault text that says why the endpoint was
// refused, and gives the code.
int refuseGsoapCallWithoutEndpoint(ServerClientBlob::ClientProxy& proxy);

// Runs one request-response operation of the proxy on its own endpoint with the operation's
// default SOAP action, e.g. callGsoap(proxy, &ClientProxy::Authorize, request, response).
// Gives the engine's code: 0 on success, which the guard's last step on the answer
// (finishGsoapAnswer) confirms. Without an https endpoint nothing is written or read, the
// response is left as it is and the code is gsoapNoEndpointError.
template <typename Request, typename Response>
int callGsoap(ServerClientBlob::ClientProxy& proxy,
              int (ServerClientBlob::ClientProxy::*operation)(char const*, char const*, Request*, Response&),
              Request* request, Response& response)
{
    if (!hasGsoapEndpoint(proxy))
        return refuseGsoapCallWithoutEndpoint(proxy);
    return finishGsoapAnswer(proxy.soap, (proxy.*operation)(nullptr, nullptr, request, response));
}

} // namespace ServerClient
