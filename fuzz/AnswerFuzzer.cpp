// Arbitrary bytes as the gateway's answer to every operation in turn, through the engine as every
// proxy configures it, the operation's generated reader and the library's conversion into what
// the host receives. The bytes are what the connection delivers (an HTTP head is optional: the
// engine reads a bare envelope too).

#include "ConvertFromGsoapTokenizationResponse.h"
#include "EftAuthorizationResponseConversionFunctions.h"
#include "EftSettlementResponseConversion.h"
#include "GsoapEngineSetup.h"
#include "LogUploadGsoapConversions.h"
#include "LoggableGatewayText.h"
#include "TransactionSummaryGsoapConversions.h"

#include <ILogSink.h>
#include <Log.h>
#include <LogEntry.h>

#include "ServerClientBlobClientProxy.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace
{

using ServerClientBlob::ClientProxy;

// Every statement is formatted and dropped, so the log code runs on fuzzed texts too.
class DiscardingSink : public ILogSink
{
public:
    void accept(std::unique_ptr<LogEntry>& entry) override { entry.reset(); }
};

template <typename T>
void consume(T const& hostResult)
{
    std::ostringstream text;
    text << hostResult;
    static_cast<void>(ServerClient::loggableGatewayText(text.str()));
}

// The operation's generated reader on the proxy, then the library's conversion of what it read,
// printed as the host would print it.
template <typename Call, typename Response, typename Conversion>
void answerThrough(ClientProxy& proxy, int (ClientProxy::*operation)(char const*, char const*, Call*, Response&),
                   Conversion convert)
{
    Call call;
    call.soap_default(proxy.soap);
    Response response;
    int const code = (proxy.*operation)(nullptr, nullptr, &call, response);
    if (code == SOAP_OK)
        consume(convert(response));
    else
        ServerClient::logGsoapFailure(proxy.soap, code);
}

void authorize(ClientProxy& proxy)
{
    answerThrough(proxy, &ClientProxy::Authorize,
                  [](auto const& response) { return ServerClient::convertFromGsoapresponse(response); });
}

void settle(ClientProxy& proxy)
{
    answerThrough(proxy, &ClientProxy::Settle,
                  [](auto const& response) { return ServerClient::convertFromGsoapresponse(response); });
}

void submit(ClientProxy& proxy)
{
    answerThrough(proxy, &ClientProxy::Submit,
                  [](auto const& response) { return ServerClient::createTransactionSummaryResponse(response); });
}

void tokenize(ClientProxy& proxy)
{
    answerThrough(proxy, &ClientProxy::Tokenize,
                  [](auto const& response) { return ServerClient::convertFromGsoapresponse(response); });
}

void uploadLog(ClientProxy& proxy) { answerThrough(proxy, &ClientProxy::Log, ServerClient::createLogUploadResponse); }

void uploadPrognostic(ClientProxy& proxy)
{
    answerThrough(proxy, &ClientProxy::Prognostic, ServerClient::createPrognosticUploadResponse);
}

using Exchange = void (*)(ClientProxy&);

Exchange const kOperations[] = {
    authorize,
    settle,
    submit,
    tokenize,
    uploadLog,
    uploadPrognostic,
};

struct Engine
{
    Engine() : proxy("")
    {
        SetGlobalLogSink(&sink);
        GetGlobalLogConfig().threshold = LOG_TRACE;
        // No endpoint: the engine exchanges text with the streams below. The CA file is absent
        // here, which only costs one log line.
        ServerClient::setUpGsoapEngine(proxy.soap, "", "AnswerFuzzer");
    }

    DiscardingSink sink;
    ClientProxy proxy;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static Engine engine;
    std::string const bytes(reinterpret_cast<char const*>(data), size);
    for (Exchange const exchange : kOperations)
    {
        std::istringstream answer(bytes);
        std::ostringstream request;
        engine.proxy.soap->is = &answer;
        engine.proxy.soap->os = &request;
        exchange(engine.proxy);
        engine.proxy.soap->is = nullptr;
        engine.proxy.soap->os = nullptr;
        engine.proxy.destroy();
    }
    return 0;
}
