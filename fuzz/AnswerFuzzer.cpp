// Arbitrary bytes as the gateway's answer to every operation in turn, through the engine as every
// proxy configures it, the operation's generated reader and the library's conversion into what
// the host receives, and then through the very functions that write the clients' log lines about
// that answer (or, when the exchange failed, the engine failure line). The bytes are what the
// connection delivers, HTTP head included (the engine reads a bare envelope too).
//
// A finding is a crash: every log line is checked as it reaches the sink (no raw control, no
// malformed UTF-8, no gateway text shown past the cut), and every text the host gets must be
// well-formed UTF-8.

#include "LogLineChecks.h"

#include "ConvertFromGsoapTokenizationResponse.h"
#include "EftAuthorizationResponseConversionFunctions.h"
#include "EftSettlementResponseConversion.h"
#include "GatewayAnswerLogLines.h"
#include "GsoapAnswerGuard.h"
#include "GsoapEngineSetup.h"
#include "LogUploadGsoapConversions.h"
#include "LoggableGatewayText.h"
#include "TransactionSummaryGsoapConversions.h"
#include "Utf8Repair.h"

#include <ILogSink.h>
#include <Log.h>
#include <LogEntry.h>

#include "ServerClientBlobClientProxy.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

namespace
{

using ServerClientBlob::ClientProxy;
using TransactionProcessor::Payments::AuthorizationBaseResponseMessage;
using TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult;

// The offending text for the report, every byte outside printable ASCII as \xHH (line breaks
// kept), so the report cannot itself hold what it reports.
std::string visible(std::string const& text)
{
    std::string out;
    for (char const c : text)
    {
        auto const byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte < 0x7F) || byte == '\n')
            out += c;
        else
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
            out += escape;
        }
    }
    return out;
}

[[noreturn]] void fail(char const* what, std::string const& fault, std::string const& text)
{
    std::fprintf(stderr, "\n%s: %s\n--- the text (%zu bytes, bytes outside printable ASCII as \\xHH) ---\n%s\n"
                 "--- end ---\n",
                 what, fault.c_str(), text.size(), visible(text).c_str());
    std::abort();
}

// Every statement is checked as it arrives and then dropped.
class CheckingSink : public ILogSink
{
public:
    void accept(std::unique_ptr<LogEntry>& entry) override
    {
        std::string const line = entry->text();
        if (std::string const fault = AnswerFuzz::faultOfLogLine(line); !fault.empty())
            fail("log line not fit for the host's log", fault, line);
        entry.reset();
    }
};

void expectWellFormed(std::initializer_list<std::string> texts)
{
    for (std::string const& text : texts)
    {
        if (!AnswerFuzz::isWellFormedUtf8(text))
            fail("text handed to the host", "not well-formed UTF-8", text);
        // The marks stand for U+FFFD only until the answer is read.
        if (text.find_first_of({ServerClient::kMalformedUtf8Mark, ServerClient::kMalformedUtf8Filler}) != std::string::npos)
            fail("text handed to the host", "still carries a mark of malformed UTF-8", text);
    }
}

void expectWellFormedCommonTexts(AuthorizationBaseResponseMessage const& answer)
{
    expectWellFormed({answer.getMerchantPaymentReference(), answer.getErrorMessage()});
}

void checkAuthorization(AuthorizationResult const& result)
{
    expectWellFormedCommonTexts(result);
    expectWellFormed({result.getAuthorizationCode(), result.getCardAcceptorDisplayData(),
                      result.getCardAcceptorPrinterData(), result.getElectronicFundsTransferPaymentId(),
                      result.getMerchantTokenId(), result.getPinPadData(), result.getPreauthorizationReference(),
                      result.getReferralNumber(), result.getResponseCode(), result.getAcquirerReferenceData(),
                      result.getSchemeReferenceData()});
    if (auto const card = result.getCardDetails())
        expectWellFormed({card->getExpiryDateMM(), card->getExpiryDateYY(), card->getIssueNumber(),
                          card->getStarredPrimaryAccountNumber(), card->getStartDateMM(), card->getStartDateYY()});
    if (auto const emv = result.getEmvResult())
        expectWellFormed({emv->getIssuerAuthenticationData(), emv->getIssuerScriptData()});
    if (auto const channel = result.getPaymentChannelDetails())
        expectWellFormed({channel->getCardAcceptorNumber(), channel->getTerminalIdentifier()});
    ServerClient::logAuthorizationAnswerError(result);
}

void checkSettlement(ServerClient::EftSettlementResponse const& result)
{
    expectWellFormed({result.getMerchantPaymentReference(), result.getErrorMessage()});
    ServerClient::logSettlementAnswerError(result);
}

void checkTokenization(ServerClient::TokenizationResponse const& result)
{
    expectWellFormed({result.getReference(), result.getErrorMessage(), result.getMerchantTokenId(),
                      result.getStarredPan()});
    ServerClient::logTokenizationAnswerError(result);
    ServerClient::logTokenizationSuccess(result);
}

void checkSummary(ServerClient::TransactionSummaryResponse const& result)
{
    expectWellFormedCommonTexts(result);
    ServerClient::logSummaryRetry(result);
    ServerClient::logSummaryFinalFailure(result);
}

void checkLogUpload(ServerClient::LogUploadResponse const& result)
{
    expectWellFormedCommonTexts(result);
    ServerClient::logLogUploadRetry(result);
    ServerClient::logLogUploadFinalFailure(result);
}

void checkPrognosticUpload(ServerClient::PrognosticUploadResponse const& result)
{
    expectWellFormedCommonTexts(result);
    ServerClient::logPrognosticUploadRetry(result);
    ServerClient::logPrognosticUploadFinalFailure(result);
    ServerClient::logPrognosticUploadSuccess(result);
}

// The operation's generated reader on the proxy with the guard's last step after it; then, as the
// clients do, the engine failure
// line for a failed exchange, or the library's conversion of what it read and every line a
// client writes about such an answer (whichever of them its error code would call for).
template <typename Call, typename Response, typename Conversion, typename Check>
void answerThrough(ClientProxy& proxy, int (ClientProxy::*operation)(char const*, char const*, Call*, Response&),
                   Conversion convert, Check check)
{
    Call call;
    call.soap_default(proxy.soap);
    Response response;
    int const code = ServerClient::finishGsoapAnswer(proxy.soap, (proxy.*operation)(nullptr, nullptr, &call, response));
    if (code == SOAP_OK)
        check(convert(response));
    else
        ServerClient::logGsoapFailure(proxy.soap, code);
}

void authorize(ClientProxy& proxy)
{
    answerThrough(
        proxy, &ClientProxy::Authorize,
        [](auto const& response) { return ServerClient::convertFromGsoapresponse(response); }, checkAuthorization);
}

void settle(ClientProxy& proxy)
{
    answerThrough(
        proxy, &ClientProxy::Settle, [](auto const& response) { return ServerClient::convertFromGsoapresponse(response); },
        checkSettlement);
}

void submit(ClientProxy& proxy)
{
    answerThrough(
        proxy, &ClientProxy::Submit,
        [](auto const& response) { return ServerClient::createTransactionSummaryResponse(response); }, checkSummary);
}

void tokenize(ClientProxy& proxy)
{
    answerThrough(
        proxy, &ClientProxy::Tokenize,
        [](auto const& response) { return ServerClient::convertFromGsoapresponse(response); }, checkTokenization);
}

void uploadLog(ClientProxy& proxy)
{
    answerThrough(proxy, &ClientProxy::Log, ServerClient::createLogUploadResponse, checkLogUpload);
}

void uploadPrognostic(ClientProxy& proxy)
{
    answerThrough(proxy, &ClientProxy::Prognostic, ServerClient::createPrognosticUploadResponse,
                  checkPrognosticUpload);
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

    CheckingSink sink;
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
