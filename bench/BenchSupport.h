#pragma once

// What every operation's benchmarks share: values in engine memory for filling wire structs
// by hand (the bare engine's side), writing a request envelope or reading an answer over
// string streams instead of a connection.

#include <ServerClientBlobClientProxy.h>

#include <sstream>
#include <string>

namespace bench
{

template <typename T>
T* value(soap* engine, T const& v)
{
    T* const slot = static_cast<T*>(soap_malloc(engine, sizeof(T)));
    *slot = v;
    return slot;
}

inline std::string* text(soap* engine, char const* v)
{
    std::string* const copy = ServerClientBlob::soap_new_std__string(engine);
    *copy = v;
    return copy;
}

inline char* cText(soap* engine, char const* v) { return soap_strdup(engine, v); }

// The envelope a proxy's send_<Op> writes for the request, into `wire`; false when the engine
// failed. The proxy must have no endpoint.
template <typename Call>
bool writeEnvelope(ServerClientBlob::ClientProxy& proxy, int (ServerClientBlob::ClientProxy::*send)(char const*, char const*, Call*),
                   Call* call, std::ostringstream& wire)
{
    wire.str(std::string());
    proxy.soap->os = &wire;
    int const code = (proxy.*send)(nullptr, nullptr, call);
    proxy.soap->os = nullptr;
    return code == SOAP_OK;
}

// Reads the answer text with a proxy's recv_<Op>; false when the engine failed.
template <typename Response>
bool readAnswer(ServerClientBlob::ClientProxy& proxy, int (ServerClientBlob::ClientProxy::*recv)(Response&),
                std::string const& answer, Response& response)
{
    std::istringstream input(answer);
    proxy.soap->is = &input;
    int const code = (proxy.*recv)(response);
    proxy.soap->is = nullptr;
    return code == SOAP_OK;
}

} // namespace bench
