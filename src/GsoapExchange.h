#pragma once

#include "GsoapCall.h"

#include "ServerClientBlobClientProxy.h"

namespace ServerClient
{

// One request-response exchange on a proxy's engine context, as every service makes it: the
// wire request is built in the context, sent, and the answer converted while the exchange
// lives; when it ends, every wire object of the exchange is released, also when building or
// converting throws, so a long-lived client does not grow with every call.
class GsoapExchange
{
public:
    explicit GsoapExchange(ServerClientBlob::ClientProxy& proxy) : proxy_(proxy) {}
    ~GsoapExchange() { proxy_.destroy(); }
    GsoapExchange(GsoapExchange const&) = delete;
    GsoapExchange& operator=(GsoapExchange const&) = delete;

    // Where the exchange's wire objects are created.
    soap* context() const { return proxy_.soap; }

    // Sends the request with the operation's default SOAP action to the proxy's endpoint and
    // reads the answer. A failed exchange (no https endpoint, no connection, a time-out, a
    // fault, an unreadable or oversized answer) is logged through the host's LogGsoapError and
    // gives false, whatever the engine left in `response`: an answer read before the
    // connection broke does not count.
    template <typename Request, typename Response>
    bool send(int (ServerClientBlob::ClientProxy::*operation)(char const*, char const*, Request*, Response&),
              Request* request, Response& response)
    {
        return succeeded(call(operation, request, response));
    }

    // The same exchange for a caller that reports the engine's code itself before the failure
    // is logged: gives the code (0 on success) and logs nothing; hand it to succeeded().
    template <typename Request, typename Response>
    int call(int (ServerClientBlob::ClientProxy::*operation)(char const*, char const*, Request*, Response&),
             Request* request, Response& response)
    {
        return callGsoap(proxy_, operation, request, response);
    }

    // Whether an exchange that ended with this engine code succeeded; a failure is logged
    // through the host's LogGsoapError.
    bool succeeded(int code) const;

private:

    ServerClientBlob::ClientProxy& proxy_;
};

} // namespace ServerClient
