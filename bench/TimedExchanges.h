#pragma once

// The timed loops every service's benchmarks run: a call as the host makes it against the
// loopback gateway, and the library's own CPU work on either side of the network without one
// (a proxy without an endpoint writes its request envelope into a string and reads its answer
// from one). Each loop stops with an error when the work did not come out as expected, so a
// broken exchange is never timed as a fast one.

#include <LoopbackGateway.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

// One host call per iteration; `succeeded(result)` tells a good answer. The gateway's requests
// are dropped after each call, as a long run would otherwise keep every one in memory.
template <typename Call, typename Succeeded>
void timeHostCalls(benchmark::State& state, loopback::LoopbackGateway& gateway, Call&& call, Succeeded&& succeeded)
{
    for (auto _ : state)
    {
        auto const result = call();
        if (!succeeded(result))
        {
            state.SkipWithError("the gateway's answer was not the expected one");
            break;
        }
        benchmark::DoNotOptimize(result);
        gateway.clearRequests();
    }
    state.SetItemsProcessed(state.iterations());
}

// `send(proxy)` builds one request in the proxy's context and sends it with the operation's
// send_ function; the engine writes the envelope into a string. Each iteration's wire objects
// are released after it.
template <typename Send>
void timeRequestToWireText(benchmark::State& state, Send&& send)
{
    ServerClientBlob::ClientProxy proxy("");
    std::ostringstream wire;
    std::size_t wireBytes = 0;
    for (auto _ : state)
    {
        wire.str(std::string());
        proxy.soap->os = &wire;
        int const code = send(proxy);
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

// Reads `text` with the operation's recv_ function and turns it into what the host receives
// with `convert`; `succeeded(result)` tells the expected outcome.
template <typename Response, typename Convert, typename Succeeded>
void timeAnswerTextToResult(benchmark::State& state, std::string const& text,
                            int (ServerClientBlob::ClientProxy::*receive)(Response&), Convert&& convert,
                            Succeeded&& succeeded)
{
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
        if (!succeeded(result))
        {
            state.SkipWithError("the answer did not convert to the expected result");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["answer_bytes"] = static_cast<double>(text.size());
}
