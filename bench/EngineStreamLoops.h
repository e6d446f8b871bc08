#pragma once

// The library's CPU work on either side of the network, timed the same way for every
// operation: the proxy has no endpoint, so the engine writes its request to a string and
// reads its answer from one, and no socket or TLS cost is in the figures.

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace EngineStreamLoops
{

// Times `writeOnce(proxy)`: build one request in the proxy's context and send it with the
// operation's send_ function, giving the engine's code. Counts the bytes of the last request.
template <typename WriteOnce>
void timeRequestWriting(benchmark::State& state, WriteOnce writeOnce)
{
    ServerClientBlob::ClientProxy proxy("");
    std::ostringstream wire;
    std::size_t wireBytes = 0;

    for (auto _ : state)
    {
        wire.str(std::string());
        proxy.soap->os = &wire;
        int const code = writeOnce(proxy);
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

// Times reading `text` with the operation's recv_ function and converting what was read with
// `convert`, whose result must report no error.
template <typename Response, typename Convert>
void timeAnswerReading(benchmark::State& state, std::string const& text,
                       int (ServerClientBlob::ClientProxy::*receive)(Response&), Convert convert)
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

} // namespace EngineStreamLoops
