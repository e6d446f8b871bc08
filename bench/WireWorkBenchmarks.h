#pragma once

// The timed loops of the library's CPU work without network, the same for every operation:
// a request written to text, and an answer text read and converted for the host. The host's
// log is silenced (a CapturingLogSink at LOG_NONE), which would otherwise format and keep lines
// inside the loop.

#include <CapturingLogSink.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <sstream>
#include <string>

namespace WireWorkBenchmarks
{

// Per iteration: `buildCall(context)` gives the operation's request element, built from the
// host's records in the context (model, stamp and sign, wire objects), and `send` writes the
// envelope. With an empty endpoint the engine writes to its output stream instead of a
// connection.
template <typename Call, typename BuildCall>
void modelToWireText(benchmark::State& state,
                     int (ServerClientBlob::ClientProxy::*send)(char const*, char const*, Call*),
                     BuildCall const& buildCall)
{
    CapturingLogSink const log(LOG_NONE);
    ServerClientBlob::ClientProxy proxy("");
    std::ostringstream wire;
    std::size_t wireBytes = 0;

    for (auto _ : state)
    {
        Call* const call = buildCall(proxy.soap);
        wire.str(std::string());
        proxy.soap->os = &wire;
        int const code = (proxy.*send)(nullptr, nullptr, call);
        proxy.soap->os = nullptr;
        proxy.destroy();
        if (code != SOAP_OK)
        {
            state.SkipWithError("the engine could not write the request");
            break;
        }
        wireBytes = static_cast<std::size_t>(wire.tellp());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["wire_bytes"] = static_cast<double>(wireBytes);
}

// Per iteration: the proxy reads `text` from its input stream with `receive`, and `convert`
// turns the answer into the host's result, which must report no error.
template <typename Response, typename Convert>
void answerTextToHostResult(benchmark::State& state, std::string const& text,
                            int (ServerClientBlob::ClientProxy::*receive)(Response&), Convert const& convert)
{
    CapturingLogSink const log(LOG_NONE);
    ServerClientBlob::ClientProxy proxy("");

    for (auto _ : state)
    {
        std::istringstream input(text);
        proxy.soap->is = &input;
        Response response;
        int const code = (proxy.*receive)(response);
        proxy.soap->is = nullptr;
        if (code != SOAP_OK)
        {
            proxy.destroy();
            state.SkipWithError("the engine could not read the answer");
            break;
        }
        auto const result = convert(response);
        proxy.destroy();
        if (result.hasError())
        {
            state.SkipWithError("the answer did not convert to a success");
            break;
        }
        benchmark::DoNotOptimize(&result);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["answer_bytes"] = static_cast<double>(text.size());
}

} // namespace WireWorkBenchmarks
