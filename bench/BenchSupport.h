#pragma once

// What every operation's benchmarks share: the library measured beside the bare engine doing
// the very same work, as four pairs per operation, each pair one benchmark that times its two
// sides interleaved (see InterleavedPair.h) and that FloorReporter reads:
//  - "<Operation>/request": the host's records to envelope text through the library (request
//    model, stamp and sign at one fixed request time, wire objects, the generated send_<Op>
//    into a string), beside the same wire structs filled by hand with the values the library
//    produces and written by the same send_<Op>. Both envelopes are compared once before
//    timing; this pair and both end to end pairs stop with an error when they differ, so their
//    ratios always compare the same work;
//  - "<Operation>/answer": an answer text through recv_<Op> and the library's conversion to the
//    host's result, beside recv_<Op> alone;
//  - "<Operation>/end_to_end": the online client as the host holds it, beside a bare
//    ClientProxy set up as the library sets up its own and calling the operation with the
//    hand-filled request. Both against one loopback HTTPS gateway that gives every request the
//    same successful answer and closes every connection: a new TCP connection per call, and a
//    TLS handshake that resumes the session of the side's previous call, as the engine does
//    for a client that lives across calls;
//  - "<Operation>/full_handshake": a new client per call, beside a new bare ClientProxy set up
//    the same way per call: each side's engine context and TLS context are made (the CA file
//    read) per call, and every handshake is a full one with the server's certificate verified.
//
// An operation is described by a class, used as a const object, with:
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

#include "InterleavedPair.h"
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

// Calls per block and side: enough that reading the clock costs nothing beside a block, few
// enough that the sides alternate many times a second.
constexpr int kMessageCallsPerBlock = 16;
constexpr int kResumedCallsPerBlock = 2;
constexpr int kFullHandshakeCallsPerBlock = 1;

// One call's request built with makeCall(engine) and written with send_<Op> on the side's own
// proxy; the call's wire objects are released after it.
template <typename Operation, typename MakeCall>
auto requestWriter(ServerClientBlob::ClientProxy& proxy, std::ostringstream& wire, MakeCall makeCall)
{
    return [&proxy, &wire, makeCall] {
        bool const written = writeEnvelope(proxy, Operation::send, makeCall(proxy.soap), wire);
        proxy.destroy();
        return written;
    };
}

template <typename Operation>
void timeRequestToWireText(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    if (!sameEnvelopes<Operation>(state))
        return;
    Operation const operation;
    ServerClientBlob::ClientProxy libraryProxy("");
    ServerClientBlob::ClientProxy bareProxy("");
    std::ostringstream libraryWire;
    std::ostringstream bareWire;
    timeInterleaved(
        state, {PairClock::ThreadCpu, kMessageCallsPerBlock, "the engine could not write the request"},
        requestWriter<Operation>(libraryProxy, libraryWire, [&](soap* engine) { return operation.libraryCall(engine); }),
        requestWriter<Operation>(bareProxy, bareWire, [&](soap* engine) { return operation.bareCall(engine); }));
    state.counters["wire_bytes"] = static_cast<double>(libraryWire.tellp());
}

// One call's answer text read with recv_<Op> on the side's own proxy and judged by
// read(response), which tells whether it came out as the expected success; the call's wire
// objects are released after it.
template <typename Operation, typename Read>
auto answerReader(ServerClientBlob::ClientProxy& proxy, std::string const& answer, Read read)
{
    return [&proxy, &answer, read] {
        typename Operation::Response response;
        bool const good = readAnswer(proxy, Operation::receive, answer, response) && read(response);
        proxy.destroy();
        return good;
    };
}

template <typename Operation>
void timeAnswerTextToResult(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    Operation const operation;
    std::string const answer = Operation::answer();
    ServerClientBlob::ClientProxy libraryProxy("");
    ServerClientBlob::ClientProxy bareProxy("");
    using Response = typename Operation::Response;
    timeInterleaved(
        state, {PairClock::ThreadCpu, kMessageCallsPerBlock, "the answer did not read as the expected success"},
        answerReader<Operation>(libraryProxy, answer,
                                [&](Response const& response) { return operation.libraryRead(response); }),
        answerReader<Operation>(bareProxy, answer, [](Response const& response) { return Operation::bareRead(response); }));
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
}

// One bare call of the operation with the hand-filled request on a proxy set up as the
// library sets up its own; the call's wire objects are released after it.
template <typename Operation>
bool bareExchange(ServerClientBlob::ClientProxy& proxy, Operation const& operation)
{
    typename Operation::Response response;
    int const code = (proxy.*Operation::exchange)(nullptr, nullptr, operation.bareCall(proxy.soap), response);
    bool const good = code == SOAP_OK && Operation::bareRead(response);
    proxy.destroy();
    return good;
}

// What both end to end pairs call against: one gateway that answers every request with the
// operation's answer, so neither side pays for a longer or shorter reply, and checks no
// signature. It closes every connection, and its own CPU runs on its thread: the end to end
// pairs read the real time.
template <typename Operation>
struct AnsweringGateway
{
    AnsweringGateway()
    {
        loopback::GatewayReply reply;
        reply.body = Operation::answer();
        gateway.setDefaultReply(reply);
    }

    // The same engine set-up as the library's (TLS, time-outs, limits) on a new bare proxy.
    void setUp(ServerClientBlob::ClientProxy& proxy) const { ServerClient::setUpGsoapEngine(proxy.soap, url, "bench"); }

    // One call of each side; the gateway then forgets the request, which a long run would
    // otherwise keep in memory.
    bool libraryCall(typename Operation::Client& client)
    {
        bool const called = operation.hostCall(client);
        gateway.clearRequests();
        return called;
    }

    bool bareCall(ServerClientBlob::ClientProxy& proxy)
    {
        bool const called = bareExchange(proxy, operation);
        gateway.clearRequests();
        return called;
    }

    loopback::CertificateWorkspace const workspace;
    loopback::LoopbackGateway gateway;
    std::string const url = gateway.url(Operation::path);
    RecordingCommunicationsManager manager;
    Operation const operation;
};

template <typename Operation>
void timeResumedEndToEnd(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    if (!sameEnvelopes<Operation>(state))
        return;
    AnsweringGateway<Operation> answering;
    typename Operation::Client client(answering.manager, answering.url);
    ServerClientBlob::ClientProxy proxy(answering.url.c_str());
    answering.setUp(proxy);
    timeInterleaved(
        state, {PairClock::Wall, kResumedCallsPerBlock, "the call did not succeed"},
        [&] { return answering.libraryCall(client); }, [&] { return answering.bareCall(proxy); });
}

template <typename Operation>
void timeFullHandshakeEndToEnd(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    if (!sameEnvelopes<Operation>(state))
        return;
    AnsweringGateway<Operation> answering;
    timeInterleaved(
        state, {PairClock::Wall, kFullHandshakeCallsPerBlock, "the call did not succeed"},
        [&] {
            typename Operation::Client client(answering.manager, answering.url);
            return answering.libraryCall(client);
        },
        [&] {
            ServerClientBlob::ClientProxy proxy(answering.url.c_str());
            answering.setUp(proxy);
            return answering.bareCall(proxy);
        });
}

// Registers the operation's four pairs; call once per operation, at namespace scope.
template <typename Operation>
bool registerFloorBenchmarks()
{
    std::string const name = Operation::name;
    auto const add = [&name](char const* stage, void (*run)(benchmark::State&)) {
        return benchmark::RegisterBenchmark((name + "/" + stage).c_str(), run)->Unit(benchmark::kMicrosecond);
    };
    add("request", &timeRequestToWireText<Operation>);
    add("answer", &timeAnswerTextToResult<Operation>);
    add("end_to_end", &timeResumedEndToEnd<Operation>)->UseRealTime();
    add("full_handshake", &timeFullHandshakeEndToEnd<Operation>)->UseRealTime();
    return true;
}

} // namespace bench
