#pragma once

// What every operation's benchmarks share: the library measured beside the bare engine doing
// the very same work, as six benchmarks per operation that FloorReporter pairs by name:
//  - "<Operation>/request/library": the host's records to envelope text through the library
//    (request model, stamp and sign at one fixed request time, wire objects, the generated
//    send_<Op> into a string); "<Operation>/request/bare": the same wire structs filled by hand
//    with the values the library produces, written by the same send_<Op>. Both envelopes are
//    compared once before timing, and the benchmark stops with an error when they differ, so
//    the ratio always compares the same work;
//  - "<Operation>/answer/library": an answer text through recv_<Op> and the library's
//    conversion to the host's result; "<Operation>/answer/bare": recv_<Op> alone;
//  - "<Operation>/end_to_end/library": the online client as the host holds it;
//    "<Operation>/end_to_end/bare": a bare ClientProxy, set up as the library sets up its own,
//    calling the operation with the hand-filled request. Both against one loopback HTTPS gateway
//    that gives every request the same successful answer, a new connection per call; they too
//    stop with an error when the two envelopes differ.
//
// An operation is described by a class with:
//   static constexpr char const* name;         the operation, as the benchmark names start
//   static constexpr char const* path;         the service's path on the gateway
//   using Call, Response, Client;              the generated request and answer elements, the client
//   static constexpr send, receive, exchange;  the ClientProxy's send_<Op>, recv_<Op> and <Op>
//   Call* libraryCall(soap*);                  the library's road to the wire objects
//   Call* bareCall(soap*);                     the same objects filled by hand
//   static std::string answer();               a plausible successful answer text
//   bool libraryRead(Response const&);         the library's conversion; true on success
//   static bool bareRead(Response const&);     whether the engine read a result
//   bool hostCall(Client&);                    one call as the host makes it; true on success
// and a default constructor that prepares the host's records. Each benchmark silences the
// host's log (a CapturingLogSink at LOG_NONE), which would otherwise format and keep lines
// inside the timed loop.

#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"

#include <GsoapEngineSetup.h>
#include <RequestAuthenticator.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <LoopbackGateway.h>

#include <ServerClientBlobClientProxy.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace bench
{

// Values in engine memory, for filling wire structs by hand.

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

// One fixed request time, so that both sides write the very same envelope.
inline boost::posix_time::ptime const& requestTime()
{
    static boost::posix_time::ptime const time = boost::posix_time::time_from_string("2026-12-27 12:00:00.123456");
    return time;
}

// requestTime() in the wire's seconds.
constexpr time_t kRequestSeconds = 1798372800;

// The test merchant's authentication details for the request type, signed at requestTime():
// the library's side stamps and signs them inside the timed loop, the bare side copies the
// signature computed here once.
inline ServerClient::AuthenticationDetails signedAtRequestTime(std::string const& requestType)
{
    ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, requestType);
    return authenticator.stampAndSign(requestTime());
}

// The wire form of signedAtRequestTime(requestType), filled by hand.
inline ServerClientBlob::MessagingEntryPoint__AuthenticationDetails* bareAuthentication(soap* s,
                                                                                       std::string const& requestType,
                                                                                       std::string const& signature)
{
    auto* const details = ServerClientBlob::soap_new_MessagingEntryPoint__AuthenticationDetails(s);
    details->MerchantSignatureKeyId = value<short>(s, 12);
    details->RequestDateTimeUtc = value<time_t>(s, kRequestSeconds);
    details->RequestType = text(s, requestType.c_str());
    details->MerchantStoreId = value(s, 3456);
    details->SignatureType = value(s, ServerClientBlob::MessagingEntryPoint__SignatureType__Hmac256);
    details->Signature = text(s, signature.c_str());
    return details;
}

// Whether the host's result reports success; the result is kept, so the work that made it is
// not optimized away.
template <typename Result>
bool succeeded(Result const& result)
{
    benchmark::DoNotOptimize(result);
    return !result.hasError();
}

// Whether the engine read the answer's result element.
template <typename Element>
bool present(Element const* element)
{
    benchmark::DoNotOptimize(element);
    return element != nullptr;
}

template <typename Call>
using Send = int (ServerClientBlob::ClientProxy::*)(char const*, char const*, Call*);
template <typename Response>
using Receive = int (ServerClientBlob::ClientProxy::*)(Response&);
template <typename Call, typename Response>
using Exchange = int (ServerClientBlob::ClientProxy::*)(char const*, char const*, Call*, Response&);

// The envelope a proxy's send_<Op> writes for the request, into `wire`; false when the engine
// failed. The proxy must have no endpoint.
template <typename Call>
bool writeEnvelope(ServerClientBlob::ClientProxy& proxy, Send<Call> send, Call* call, std::ostringstream& wire)
{
    wire.str(std::string());
    proxy.soap->os = &wire;
    int const code = (proxy.*send)(nullptr, nullptr, call);
    proxy.soap->os = nullptr;
    return code == SOAP_OK;
}

// Reads the answer text with a proxy's recv_<Op>; false when the engine failed.
template <typename Response>
bool readAnswer(ServerClientBlob::ClientProxy& proxy, Receive<Response> receive, std::string const& answer,
                Response& response)
{
    std::istringstream input(answer);
    proxy.soap->is = &input;
    int const code = (proxy.*receive)(response);
    proxy.soap->is = nullptr;
    return code == SOAP_OK;
}

// The envelope of the wire objects that makeCall(engine) builds, on a proxy of its own.
template <typename Operation, typename MakeCall>
std::string envelopeOf(MakeCall&& makeCall)
{
    ServerClientBlob::ClientProxy proxy("");
    std::ostringstream wire;
    bool const written = writeEnvelope(proxy, Operation::send, makeCall(proxy.soap), wire);
    proxy.destroy();
    return written ? wire.str() : std::string();
}

// Whether the library and the bare side write the very same envelope, compared once per
// operation; stops the benchmark with an error when not: the ratio would compare different work.
template <typename Operation>
bool sameEnvelopes(benchmark::State& state)
{
    static bool const same = [] {
        Operation operation;
        std::string const library = envelopeOf<Operation>([&](soap* engine) { return operation.libraryCall(engine); });
        std::string const bare = envelopeOf<Operation>([&](soap* engine) { return operation.bareCall(engine); });
        return !library.empty() && library == bare;
    }();
    if (!same)
        state.SkipWithError("the library's envelope and the bare one differ: the ratio would compare different work");
    return same;
}

// Times building one request with makeCall(engine) and writing it with send_<Op>; each
// iteration's wire objects are released after it.
template <typename Operation, typename MakeCall>
void timeRequestToWireText(benchmark::State& state, MakeCall&& makeCall)
{
    CapturingLogSink const log(LOG_NONE);
    if (!sameEnvelopes<Operation>(state))
        return;
    Operation operation;
    ServerClientBlob::ClientProxy proxy("");
    std::ostringstream wire;
    for (auto _ : state)
    {
        bool const written = writeEnvelope(proxy, Operation::send, makeCall(operation, proxy.soap), wire);
        proxy.destroy();
        if (!written)
        {
            state.SkipWithError("the engine could not write the request");
            break;
        }
    }
    state.counters["wire_bytes"] = static_cast<double>(wire.tellp());
}

// Times reading the operation's answer text with recv_<Op> and read(operation, response), which
// tells whether the answer came out as expected; each iteration's wire objects are released.
template <typename Operation, typename Read>
void timeAnswerTextToResult(benchmark::State& state, Read&& read)
{
    CapturingLogSink const log(LOG_NONE);
    Operation operation;
    std::string const answer = Operation::answer();
    ServerClientBlob::ClientProxy proxy("");
    for (auto _ : state)
    {
        typename Operation::Response response;
        bool const good = readAnswer(proxy, Operation::receive, answer, response) && read(operation, response);
        proxy.destroy();
        if (!good)
        {
            state.SkipWithError("the answer did not read as the expected success");
            break;
        }
    }
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
}

// One gateway that answers every request with the operation's answer, so neither side pays for
// a longer or shorter reply, and checks no signature. Its own CPU runs on its thread: the end
// to end benchmarks read the real time, which includes a full TCP connect and verified TLS
// handshake per call (the gateway closes every connection).
template <typename Operation>
struct AnsweringGateway
{
    AnsweringGateway()
    {
        loopback::GatewayReply reply;
        reply.body = Operation::answer();
        gateway.setDefaultReply(reply);
    }

    std::string url() const { return gateway.url(Operation::path); }

    loopback::CertificateWorkspace const workspace;
    loopback::LoopbackGateway gateway;
};

template <typename Operation>
void libraryEndToEnd(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    if (!sameEnvelopes<Operation>(state))
        return;
    AnsweringGateway<Operation> answering;
    RecordingCommunicationsManager manager;
    typename Operation::Client client(manager, answering.url());
    Operation operation;
    for (auto _ : state)
    {
        if (!operation.hostCall(client))
        {
            state.SkipWithError("the call did not succeed");
            break;
        }
        answering.gateway.clearRequests(); // a long run would otherwise keep every request in memory
    }
}

template <typename Operation>
void bareEndToEnd(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    if (!sameEnvelopes<Operation>(state))
        return;
    AnsweringGateway<Operation> answering;
    std::string const url = answering.url();
    ServerClientBlob::ClientProxy proxy(url.c_str());
    // The same engine set-up as the library's (TLS, time-outs, limits), made once.
    ServerClient::setUpGsoapEngine(proxy.soap, url, "bench");
    Operation operation;
    for (auto _ : state)
    {
        typename Operation::Response response;
        int const code = (proxy.*Operation::exchange)(nullptr, nullptr, operation.bareCall(proxy.soap), response);
        bool const good = code == SOAP_OK && Operation::bareRead(response);
        proxy.destroy();
        if (!good)
        {
            state.SkipWithError("the call did not succeed");
            break;
        }
        answering.gateway.clearRequests();
    }
}

// Registers the operation's six benchmarks; call once per operation, at namespace scope.
template <typename Operation>
bool registerFloorBenchmarks()
{
    std::string const name = Operation::name;
    auto const add = [&name](char const* stage, char const* side, void (*run)(benchmark::State&)) {
        return benchmark::RegisterBenchmark((name + "/" + stage + "/" + side).c_str(), run)
            ->Unit(benchmark::kMicrosecond);
    };
    add("request", "library", [](benchmark::State& state) {
        timeRequestToWireText<Operation>(state, [](Operation& op, soap* engine) { return op.libraryCall(engine); });
    });
    add("request", "bare", [](benchmark::State& state) {
        timeRequestToWireText<Operation>(state, [](Operation& op, soap* engine) { return op.bareCall(engine); });
    });
    add("answer", "library", [](benchmark::State& state) {
        timeAnswerTextToResult<Operation>(
            state, [](Operation& op, typename Operation::Response const& response) { return op.libraryRead(response); });
    });
    add("answer", "bare", [](benchmark::State& state) {
        timeAnswerTextToResult<Operation>(state, [](Operation&, typename Operation::Response const& response) {
            return Operation::bareRead(response);
        });
    });
    add("end_to_end", "library", &libraryEndToEnd<Operation>)->UseRealTime();
    add("end_to_end", "bare", &bareEndToEnd<Operation>)->UseRealTime();
    return true;
}

} // namespace bench
