// Writes the answer fuzzer's seed corpus: whole HTTP answers, status line and head included, as
// the suite's loopback gateway writes them, for every operation (success and error), in every
// transfer form the engine reads (identity, chunked with extensions and trailers, gzip and
// deflate, MIME and DIME, a 100 Continue first), error pages and faults, and answers whose
// texts a hostile gateway filled with what must not reach the host's log or the host raw.
//
//   serverclient_answer_seeds DIRECTORY
//
// The corpus in fuzz/seeds was written by it; run it again after the envelope builders change.

#include <AuthorizationGatewayService.h>
#include <GatewayReply.h>
#include <HostileReplies.h>
#include <RemoteStorageGatewayService.h>
#include <SettlementGatewayService.h>
#include <SummaryGatewayService.h>
#include <TokenizationGatewayService.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace loopback;

namespace
{

// Stands in an answer's text where raw bytes go in after the envelope is built, beyond what the
// builders' XML escaping would let through.
constexpr char kMarker[] = "@TEXT@";

std::string withMarkerReplaced(std::string envelope, std::string const& bytes)
{
    std::size_t const at = envelope.find(kMarker);
    if (at == std::string::npos)
        throw std::logic_error(std::string("no ") + kMarker + " in the envelope");
    return envelope.replace(at, sizeof kMarker - 1, bytes);
}

// One operation's answer envelope with the given error code and message.
using Envelope = std::function<std::string(int errorCode, std::string const& message)>;

template <typename Answer>
void setCommon(Answer& answer, int errorCode, std::string const& message)
{
    answer.errorCode = errorCode;
    answer.errorMessage = message;
}

// The envelope of an answer that carries the common members alone.
template <typename Answer>
Envelope withOnlyCommonMembers(std::string (*write)(Answer const&, GatewayNamespaces const&), std::string reference)
{
    return [write, reference](int code, std::string const& message) {
        Answer answer;
        setCommon(answer, code, message);
        answer.reference = reference;
        return write(answer, buildNamespaces());
    };
}

struct Operation
{
    char const* name;
    Envelope envelope;
};

std::vector<Operation> operations()
{
    return {
        {"authorize",
         [](int code, std::string const& message) {
             AuthorizationAnswer answer;
             setCommon(answer, code, message);
             answer.eftPaymentId = "EFT-0001";
             answer.terminalId = "T-17";
             answer.stan = 42;
             return authorizeResponseEnvelope(answer);
         }},
        {"settle",
         [](int code, std::string const& message) {
             SettlementAnswer answer;
             setCommon(answer, code, message);
             return settleResponseEnvelope(answer);
         }},
        {"tokenize",
         [](int code, std::string const& message) {
             TokenizationAnswer answer;
             setCommon(answer.base, code, message);
             answer.base.reference = "TOK-1";
             return tokenizeResponseEnvelope(answer);
         }},
        {"submit", withOnlyCommonMembers(submitResponseEnvelope, "TS-1")},
        {"log", withOnlyCommonMembers(logResponseEnvelope, "log-1")},
        {"prognostic", withOnlyCommonMembers(prognosticResponseEnvelope, "prognostic-1")},
    };
}

Envelope envelopeOf(char const* name)
{
    for (Operation const& operation : operations())
        if (std::string(operation.name) == name)
            return operation.envelope;
    throw std::logic_error(std::string("no operation ") + name);
}

GatewayReply withBody(std::string body)
{
    GatewayReply reply;
    reply.body = std::move(body);
    return reply;
}

// The reply as written on the wire, a small flood written out.
std::string wireBytes(GatewayReply const& reply)
{
    std::string bytes = reply.head() + reply.body;
    if (reply.flood)
        for (std::uint64_t i = 0; i < reply.flood->count; ++i)
            bytes += reply.flood->unit;
    return bytes + reply.bodyTail;
}

// The body in chunks of `size` bytes, the first with an extension, ended by a trailer.
GatewayReply chunked(GatewayReply reply, std::size_t size)
{
    std::string body;
    for (std::size_t at = 0; at < reply.body.size(); at += size)
    {
        std::string const chunk = reply.body.substr(at, size);
        char length[16];
        std::snprintf(length, sizeof length, "%zx", chunk.size());
        body += std::string(length) + (at == 0 ? ";part=first" : "") + "\r\n" + chunk + "\r\n";
    }
    reply.body = body + "0\r\nX-Answer-Digest: none\r\n\r\n";
    reply.headers.emplace_back("Transfer-Encoding", "chunked");
    return reply;
}

std::string soap12Fault(std::string const& reason)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><env:Fault>"
           "<env:Code><env:Value>env:Sender</env:Value><env:Subcode><env:Value>BadSignature</env:Value>"
           "</env:Subcode></env:Code><env:Reason><env:Text xml:lang=\"en\">" +
           reason + "</env:Text></env:Reason><env:Detail>store 3456</env:Detail></env:Fault></env:Body></env:Envelope>";
}

std::vector<std::pair<std::string, std::string>> seeds()
{
    std::vector<std::pair<std::string, std::string>> all;
    auto const add = [&](std::string name, std::string bytes) { all.emplace_back(std::move(name), std::move(bytes)); };

    // Every operation's answers, identity transfer.
    for (Operation const& operation : operations())
    {
        add(std::string(operation.name) + "-success.http", withBody(operation.envelope(0, "")).serialized());
        add(std::string(operation.name) + "-error.http",
            withBody(operation.envelope(12, "Store offline, try again later")).serialized());
    }

    // The transfer forms the engine reads before any envelope.
    add("submit-chunked.http", chunked(withBody(envelopeOf("submit")(5, "Busy")), 97).serialized());
    add("settle-chunked-gzip.http",
        chunked(hostile::compressionBomb(envelopeOf("settle")(5, kMarker), kMarker, 40, hostile::Compression::Gzip),
                113)
            .serialized());
    add("log-gzip.http",
        hostile::compressionBomb(envelopeOf("log")(5, kMarker), kMarker, 40, hostile::Compression::Gzip).serialized());
    add("prognostic-deflate.http",
        hostile::compressionBomb(envelopeOf("prognostic")(0, kMarker), kMarker, 40, hostile::Compression::Deflate)
            .serialized());
    add("tokenize-after-100-continue.http",
        "HTTP/1.1 100 Continue\r\n\r\n" + withBody(envelopeOf("tokenize")(0, "")).serialized());
    GatewayReply headed = withBody(envelopeOf("authorize")(0, ""));
    headed.headers.emplace_back("Server", "Example-Front/10.0");
    headed.headers.emplace_back("Set-Cookie", "session=4f2a; path=/; HttpOnly");
    headed.headers.emplace_back("X-Powered-By", "Example.App");
    add("authorize-more-headers.http", headed.serialized());
    add("submit-mime.http", wireBytes(hostile::mimeAttachment(envelopeOf("submit")(0, ""), 48)));
    add("log-dime.http", wireBytes(hostile::dimeAttachment(envelopeOf("log")(0, ""), 48)));

    // What a broken gateway or a proxy in between answers instead.
    add("error-page-503.http",
        GatewayReply::html(503, "<html><body><h1>Service Unavailable</h1><p>Back at 02:00.</p></body></html>")
            .serialized());
    add("fault-soap11.http", GatewayReply::soapFault("s:Client", "Signature verification failed").serialized());
    GatewayReply soap12 = withBody(soap12Fault("Signature verification failed"));
    soap12.status = 500;
    soap12.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
    add("fault-soap12.http", soap12.serialized());

    // Texts a hostile gateway fills: controls of every kind, a text longer than the log shows,
    // and bytes that are not well-formed UTF-8 (an overlong "/", a stray continuation byte, a
    // surrogate encoded and as a character reference, a sequence beyond U+10FFFF).
    std::string const controls = "Busy&#10;INFO forged line&#13;&#x1B;[2J\x7F\xC2\x9B" "31m\xE2\x80\xA8tail";
    add("submit-error-controls.http", withBody(withMarkerReplaced(envelopeOf("submit")(12, kMarker), controls)).serialized());
    add("log-error-controls.http", withBody(withMarkerReplaced(envelopeOf("log")(12, kMarker), controls)).serialized());
    add("tokenize-error-long-message.http", withBody(envelopeOf("tokenize")(12, std::string(2000, 'L'))).serialized());
    add("prognostic-error-long-message.http",
        withBody(envelopeOf("prognostic")(12, std::string(2000, 'L'))).serialized());
    add("fault-controls.http",
        GatewayReply::soapFault("s:Server", "Gateway\nAUTHORIZATION RX approved\x1B]0;owned\x07").serialized());
    add("fault-soap12-controls.http",
        [] {
            GatewayReply reply = withBody(soap12Fault("Refused&#10;gSOAP error 0: forged\xC2\x85"));
            reply.status = 500;
            return reply.serialized();
        }());
    add("submit-error-overlong-slash.http",
        withBody(withMarkerReplaced(envelopeOf("submit")(12, kMarker), "a\xC0\xAF" "b")).serialized());
    add("prognostic-error-stray-continuation.http",
        withBody(withMarkerReplaced(envelopeOf("prognostic")(12, kMarker), "a\x80" "b")).serialized());
    add("authorize-error-surrogate-reference.http",
        withBody(withMarkerReplaced(envelopeOf("authorize")(12, kMarker), "a&#xD800;b")).serialized());
    add("settle-error-beyond-unicode.http",
        withBody(withMarkerReplaced(envelopeOf("settle")(12, kMarker), "a\xF4\x90\x80\x80" "b")).serialized());
    add("log-error-encoded-surrogate.http",
        withBody(withMarkerReplaced(envelopeOf("log")(12, kMarker), "a\xED\xA0\x80" "b")).serialized());
    // A character reference long enough that the engine reads it wrong, and one to no character,
    // split by the chunks.
    add("tokenize-error-references-chunked.http",
        chunked(withBody(withMarkerReplaced(envelopeOf("tokenize")(12, kMarker), "a&#x0001F4B3;b&#0;c")), 7).serialized());

    // An empty SOAP Body with the response after it, the stream ending after the result: the
    // engine reports it read without its last step.
    std::string emptyBody = withMarkerReplaced(envelopeOf("authorize")(0, kMarker), "x\xE4y");
    emptyBody.replace(emptyBody.find("<s:Body>"), 8, "<s:Body/>");
    emptyBody.erase(emptyBody.rfind("</", emptyBody.find("</s:Body>") - 1));
    add("authorize-after-empty-body.http", withBody(emptyBody).serialized());
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    for (auto const& [name, bytes] : seeds())
    {
        std::ofstream file(std::string(argv[1]) + "/" + name, std::ios::binary);
        file << bytes;
        if (!file)
        {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
