// A broken or hostile gateway, attack by attack, against every online client as the host uses
// it: whatever the answer, the terminal keeps its memory, its time and a truthful log.

#include "EftAuthorizationRequestTestPayments.h"
#include "OnlineOperations.h"
#include "RecordingCommunicationsManager.h"
#include "ScopedEngineTimeouts.h"
#include "TestMerchant.h"

#include <EftAuthorizationRequest.h>
#include <GsoapAuthorizationProxy.h>
#include <GsoapAuthorizationServerClient.h>
#include <RequestAuthenticator.h>

#include <AuthorizationGatewayService.h>
#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <GsoapDefaults.h>
#include <HostileReplies.h>
#include <LoopbackGateway.h>
#include <PacedRelay.h>
#include <TestCertificates.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <ctime>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace ServerClient;
using loopback::AuthorizationAnswer;
using loopback::AuthorizationGatewayService;
using loopback::GatewayReply;
using loopback::LoopbackGateway;
using OnlineOperations::HostOutcome;
using OnlineOperations::OnlineOperation;
using TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult;
namespace hostile = loopback::hostile;

namespace
{
std::string const& kMerchantKey = TestMerchant::kKey;
MerchantStoreSignature const& kSignature = TestMerchant::kSignature;
std::string const kBulk = "@BULK@";
constexpr std::uint64_t kFloodBytes = 256ull << 20;
// Far more than the few KiB an exchange needs, far less than any attack would take unchecked.
constexpr long kAllowedGrowthKiB = 64 * 1024;
// What one refused attempt may cost in CPU and in time: far more than a refusal takes, even
// under emulation, and no more than the receive time-out, so that a refusal comes before a
// client left waiting for more would have timed out once; an attack the client kept reading
// would hold it until the transfer time-out.
std::chrono::milliseconds const kAllowedPerAttempt{std::chrono::seconds(ScopedEngineTimeouts::quick().receive)};
// The engine checks each attribute of an element against those before it: the some six
// thousand that the answer bound lets through take an emulated terminal seconds. Still far
// below the transfer time-out.
std::chrono::milliseconds const kAllowedForManyAttributes{std::chrono::seconds(ScopedEngineTimeouts::quick().transfer) / 2};
// How much of one gateway text a log line may show.
constexpr std::size_t kLoggedTextBytes = 512;

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Address space reserved at the peak: an allocation of an announced size that is never touched
// does not show in the resident size, yet fails outright on a 32-bit terminal.
long peakVirtualKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmPeak:", 0) == 0)
            return std::stol(line.substr(7));
    return 0;
}

// User and system time of the whole process, the gateway's thread included.
std::chrono::microseconds processCpuTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto const of = [](timeval const& time) {
        return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
    };
    return of(usage.ru_utime) + of(usage.ru_stime);
}

// The length of the well-formed UTF-8 sequence at `at`, by the Unicode standard's table of
// well-formed byte sequences; 0 when none starts there.
std::size_t wellFormedSequenceAt(std::string const& text, std::size_t at)
{
    struct Row
    {
        unsigned char firstLow, firstHigh, secondLow, secondHigh;
        std::size_t length;
    };
    static constexpr Row rows[] = {
        {0x00, 0x7F, 0x00, 0x00, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
        {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
        {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    auto const byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    for (Row const& row : rows)
    {
        if (byte(at) < row.firstLow || byte(at) > row.firstHigh)
            continue;
        if (at + row.length > text.size())
            return 0;
        if (row.length > 1 && (byte(at + 1) < row.secondLow || byte(at + 1) > row.secondHigh))
            return 0;
        for (std::size_t i = 2; i < row.length; ++i)
            if ((byte(at + i) & 0xC0) != 0x80)
                return 0;
        return row.length;
    }
    return 0;
}

// What makes a log line unfit to show, with where; empty when it is fit: a control character
// (C0, DEL, C1), a line or paragraph separator, malformed UTF-8. Line ends are the log's own
// (the host's fault printer and the tokenization answer's JSON form spread over rows); whether
// a gateway text started a row of its own shows in the rows.
std::string unfitPartOf(std::string const& line)
{
    for (std::size_t at = 0; at < line.size();)
    {
        std::size_t const length = wellFormedSequenceAt(line, at);
        std::string const sequence = line.substr(at, length);
        auto const lead = static_cast<unsigned char>(line[at]);
        std::string const where = " at byte " + std::to_string(at);
        if (length == 0)
            return "malformed UTF-8" + where;
        if ((lead < 0x20 && lead != '\n') || lead == 0x7F)
            return "a control character" + where;
        if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(line[at + 1]) <= 0x9F)
            return "a C1 control" + where;
        if (sequence == "\xE2\x80\xA8" || sequence == "\xE2\x80\xA9")
            return "a line or paragraph separator" + where;
        at += length;
    }
    return {};
}

void expectEveryLineFitToShow(CapturingLogSink const& log)
{
    for (auto const& line : log.lines())
        EXPECT_EQ(unfitPartOf(line.text), "") << line.text;
}

template <typename Duration>
long long millisecondsOf(Duration duration)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

GatewayReply answering(std::string envelope)
{
    GatewayReply reply;
    reply.body = std::move(envelope);
    return reply;
}

// A successful answer with the bulk of an attack in the text the host's result shows: were the
// bulk read, the host would see a success.
std::string answerWithBulk(OnlineOperation const& operation) { return operation.answerShowing(kBulk); }

// The same answer with the bulk inside the start tag of that text's element.
std::string answerWithBulkInsideATag(OnlineOperation const& operation)
{
    std::string envelope = answerWithBulk(operation);
    envelope.replace(envelope.find(">" + kBulk), kBulk.size() + 1, kBulk + ">");
    return envelope;
}

using ReplyTo = std::function<GatewayReply(OnlineOperation const&)>;

// A successful answer, or an error page, announcing `length` as its Content-Length, under the
// header name as given.
ReplyTo announcing(std::string const& length, bool errorPage, std::string const& name = "Content-Length")
{
    return [length, errorPage, name](OnlineOperation const& operation) {
        GatewayReply reply = errorPage ? GatewayReply::html(503, "<html><body>Service Unavailable</body></html>")
                                       : answering(operation.answerShowing(""));
        reply = hostile::announcedLength(reply, length);
        for (auto& header : reply.headers)
            if (header.first == "Content-Length")
                header.first = name;
        return reply;
    };
}

// Said once per attempt where a length is refused: an attempt that failed for another reason
// does not pass for a refusal.
char const kLengthRefused[] = "Gateway answer refused: the answer's Content-Length is not a number of at most 65536 bytes";

struct Attack
{
    char const* name;
    ReplyTo reply;
    // Anything but https is refused before a connection is made.
    char const* scheme = "https";
    // What the log shows once per attempt.
    char const* logged = "gSOAP error";
    std::chrono::milliseconds allowedPerAttempt = kAllowedPerAttempt;
};

void PrintTo(Attack const& attack, std::ostream* out) { *out << attack.name; }

Attack const kAttacks[] = {
    {"HugeTextNode", [](auto const& op) { return hostile::hugeTextNode(answerWithBulk(op), kBulk, kFloodBytes); }},
    {"TextNodeAboveTheStringBound",
     [](auto const& op) { return hostile::hugeTextNode(answerWithBulk(op), kBulk, 40 * 1024); }},
    {"GzipBomb",
     [](auto const& op) {
         return hostile::compressionBomb(answerWithBulk(op), kBulk, 128ull << 20, hostile::Compression::Gzip);
     }},
    {"DeflateBomb",
     [](auto const& op) {
         return hostile::compressionBomb(answerWithBulk(op), kBulk, 128ull << 20, hostile::Compression::Deflate);
     }},
    {"GiantChunk", [](auto const& op) { return hostile::giantChunk(answerWithBulk(op), kBulk); }},
    {"MimeAttachment", [](auto const& op) { return hostile::mimeAttachment(op.answerShowing(""), kFloodBytes); }},
    {"DimeAttachment", [](auto const& op) { return hostile::dimeAttachment(op.answerShowing(""), kFloodBytes); }},
    {"HundredThousandAttributes",
     [](auto const& op) { return hostile::manyAttributes(answerWithBulkInsideATag(op), kBulk, 100000); }, "https",
     "gSOAP error", kAllowedForManyAttributes},
    {"EndlessHeaderLines", [](auto const& op) { return hostile::endlessHeaderLines(op.answerShowing("")); }},
    {"HugeHeaderLine", [](auto const& op) { return hostile::hugeHeaderLine(op.answerShowing(""), 64ull << 20); }},
    {"GigabyteOfChunkExtensions",
     [](auto const& op) { return hostile::chunkExtensions(op.answerShowing(""), 1ull << 30); }},
    {"LengthOfTwoBillion", announcing("2000000000", false), "https", kLengthRefused},
    {"LengthOfTwoBillionOnAnErrorPage", announcing("2000000000", true), "https", kLengthRefused},
    {"LowerCaseLengthOfTwoBillionOnAnErrorPage", announcing("2000000000", true, "content-length"), "https", kLengthRefused},
    {"NegativeLength", announcing("-1", false), "https", kLengthRefused},
    {"NegativeLengthOnAnErrorPage", announcing("-1", true), "https", kLengthRefused},
    {"GarbageLength", announcing("lots", false), "https", kLengthRefused},
    {"GarbageLengthOnAnErrorPage", announcing("lots", true), "https", kLengthRefused},
    {"OverflowingLength", announcing("99999999999999999999999", false), "https", kLengthRefused},
    {"OverflowingLengthOnAnErrorPage", announcing("99999999999999999999999", true), "https", kLengthRefused},
    // A few KiB of answer cut into TLS records of one byte each: the records' own bytes count too.
    {"AnswerInOneByteTlsRecords",
     [](auto const& op) { return answering(op.answerShowing(std::string(4096, 'x'))).inPiecesOf(1); }, "https",
     "Gateway answer refused: the gateway sent more than 65536 bytes of TLS records for one answer"},
    {"PlainHttpEndpoint", nullptr, "http", "gSOAP error 50"},
};

// The terminal's side of every exchange here: its log, quick engine time-outs, its CA file,
// the host's communications manager, and the gateway on loopback.
class OnLoopback
{
protected:
    CapturingLogSink log{LOG_TRACE};
    ScopedEngineTimeouts const timeouts{ScopedEngineTimeouts::quick()};
    loopback::CertificateWorkspace workspace;
    LoopbackGateway gateway;
    RecordingCommunicationsManager manager;
};

class HostileAnswer : public OnLoopback, public ::testing::TestWithParam<std::tuple<OnlineOperation, Attack>>
{
};

TEST_P(HostileAnswer, IsRefusedWithinBoundedMemoryCpuAndTime)
{
    auto const& [operation, attack] = GetParam();
    std::string const httpsUrl = gateway.url(operation.path);
    std::string const url = attack.scheme + httpsUrl.substr(httpsUrl.find(':'));
    if (attack.reply)
        for (int i = 0; i < operation.attempts; ++i)
            gateway.enqueue(attack.reply(operation));
    long const residentBaseline = peakResidentKiB();
    long const virtualBaseline = peakVirtualKiB();
    auto const cpuBaseline = processCpuTime();
    auto const start = std::chrono::steady_clock::now();

    HostOutcome const result = operation.call(manager, url);

    auto const elapsed = std::chrono::steady_clock::now() - start;
    auto const cpu = processCpuTime() - cpuBaseline;
    auto const attempts = static_cast<std::size_t>(operation.attempts);
    EXPECT_EQ(result, operation.unanswered());
    EXPECT_EQ(log.count(attack.logged), attempts) << log.joined();
    EXPECT_EQ(manager.failures, operation.notifiesManager ? std::vector<int>{0} : std::vector<int>{});
    ASSERT_TRUE(gateway.waitForIdle());
    if (attack.reply)
        EXPECT_EQ(gateway.requestCount(), attempts);
    else
        EXPECT_EQ(gateway.connectionCount(), 0u);
    EXPECT_LT(peakResidentKiB() - residentBaseline, kAllowedGrowthKiB);
    EXPECT_LT(peakVirtualKiB() - virtualBaseline, 4 * kAllowedGrowthKiB);
    EXPECT_LT(millisecondsOf(cpu), millisecondsOf(operation.attempts * attack.allowedPerAttempt));
    EXPECT_LT(millisecondsOf(elapsed), millisecondsOf(operation.attempts * attack.allowedPerAttempt));
    expectEveryLineFitToShow(log);
}

INSTANTIATE_TEST_SUITE_P(Attacks, HostileAnswer,
                         ::testing::Combine(::testing::ValuesIn(OnlineOperations::onlineOperations()),
                                            ::testing::ValuesIn(kAttacks)),
                         [](auto const& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class EveryOperation : public OnLoopback, public ::testing::TestWithParam<OnlineOperation>
{
protected:
    HostOutcome callOnce() { return GetParam().call(manager, gateway.url(GetParam().path)); }
};

// Each maximal ill-formed part of a gateway text is one U+FFFD for the host; the rest of the
// text and of the answer reaches it as it came.
TEST_P(EveryOperation, MalformedUtf8ReachesTheHostAsReplacementCharacters)
{
    std::string const marker = "@TEXT@";
    std::string const replacement = "\xEF\xBF\xBD";
    auto const replacements = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += replacement;
        return text;
    };
    struct Part
    {
        std::string sent;
        std::string received;
    };
    std::vector<Part> const parts = {
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xB3 &#x263A;", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\xB3 \xE2\x98\xBA"},
        {" overlong \xC0\xAF", " overlong " + replacements(2)},
        {" overlong \xE0\x80\xAF", " overlong " + replacements(3)},
        {" surrogate \xED\xA0\x80", " surrogate " + replacements(3)},
        {" beyond \xF4\x90\x80\x80", " beyond " + replacements(4)},
        {" stray \x80", " stray " + replacements(1)},
        {" cut \xE2\x82" "x \xF0\x9F\x92" "x", " cut " + replacements(1) + "x " + replacements(1) + "x"},
        {" references &#xD800; &#x110000;", " references " + replacements(1) + " " + replacements(1)},
        {" cut before the end tag \xE2\x82", " cut before the end tag " + replacements(1)},
    };
    std::string sent;
    std::string received;
    for (Part const& part : parts)
    {
        sent += part.sent;
        received += part.received;
    }
    std::string envelope = GetParam().answerShowing(marker);
    envelope.replace(envelope.find(marker), marker.size(), sent);
    gateway.enqueue(answering(GetParam().answerShowing(received)));
    gateway.enqueue(answering(envelope));

    HostOutcome const asIfWellFormed = callOnce();
    HostOutcome const result = callOnce();

    EXPECT_EQ(result.errorCode, 0);
    EXPECT_EQ(result.*GetParam().shown, received);
    EXPECT_EQ(result, asIfWellFormed) << "the rest of the answer stands";
    EXPECT_EQ(gateway.requestCount(), 2u);
    EXPECT_EQ(log.count("gSOAP error"), 0u) << log.joined();
    expectEveryLineFitToShow(log);
}

// What a hostile gateway puts into a text: a forged log line, a terminal's control sequences,
// DEL, a C1 control, the line and paragraph separators, malformed UTF-8, and far more than a
// log line shows.
std::string const kForgedLine = "GATEWAY RX approved";
std::string const kHostileText = "Declined\n" + kForgedLine + "\r\x1b[2J\x7f\xC2\x9B" "31m\xE2\x80\xA8\xE2\x80\xA9\xC0\xAF\\" +
                                 std::string(12 * 1024, 'E');

// Whichever line shows a gateway text (an error answer's, a fault's, a success's) shows it fit
// to show, cut, and unable to start a line of its own.
TEST_P(EveryOperation, GatewayTextsReachEveryLogLineFitToShow)
{
    OnlineOperation const& operation = GetParam();
    for (int i = 0; i < operation.attempts; ++i)
        gateway.enqueue(answering(operation.refusalSaying(kHostileText)));
    callOnce();
    for (int i = 0; i < operation.attempts; ++i)
        gateway.enqueue(GatewayReply::soapFault("s:Server", kHostileText));
    callOnce();
    gateway.enqueue(answering(operation.answerShowing(kHostileText)));
    EXPECT_EQ(callOnce().errorCode, 0);

    expectEveryLineFitToShow(log);
    std::size_t showing = 0;
    for (auto const& line : log.lines())
    {
        std::istringstream rows(line.text);
        for (std::string row; std::getline(rows, row);)
            EXPECT_NE(row.rfind(kForgedLine, 0), 0u) << line.text;
        EXPECT_EQ(line.text.find(std::string(kLoggedTextBytes, 'E')), std::string::npos) << line.text;
        if (line.text.find("Declined") == std::string::npos)
            continue;
        ++showing;
        EXPECT_NE(line.text.find("bytes in all)"), std::string::npos) << line.text;
    }
    EXPECT_GE(showing, 2u * static_cast<std::size_t>(operation.attempts)) << log.joined();
}

// The operation's successful answer with `text` as it stands in the text the host's result shows.
std::string answerSaying(OnlineOperation const& operation, std::string const& text)
{
    std::string const marker = "@TEXT@";
    std::string envelope = operation.answerShowing(marker);
    return envelope.replace(envelope.find(marker), marker.size(), text);
}

std::string const kReplacementCharacter = "\xEF\xBF\xBD";

// However the gateway's TLS records cut the answer, the host reads the same text: every
// character, malformed sequence and reference is judged whole.
TEST_P(EveryOperation, TextReadsTheSameInTlsRecordsOfAnySize)
{
    std::string const sent = "caf\xC3\xA9 \xE0\xA4\x95\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF &#x1F4B3;&#x0001F4B3;&#128179; "
                             "&#0;&#xD800;&#x00000000000041; \xE2\x82 \xF0\x80\x80\xAF.";
    std::string const received = "caf\xC3\xA9 \xE0\xA4\x95\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF \xF0\x9F\x92\xB3\xF0\x9F\x92\xB3"
                                 "\xF0\x9F\x92\xB3 " + kReplacementCharacter + kReplacementCharacter + "A " +
                                 kReplacementCharacter + " " + kReplacementCharacter + kReplacementCharacter +
                                 kReplacementCharacter + kReplacementCharacter + ".";
    for (std::size_t const pieceBytes : {1, 2, 3, 5, 7, 11})
    {
        gateway.enqueue(answering(answerSaying(GetParam(), sent)).inPiecesOf(pieceBytes));

        HostOutcome const result = callOnce();

        EXPECT_EQ(result.errorCode, 0) << "records of " << pieceBytes << " bytes\n" << log.joined();
        EXPECT_EQ(result.*GetParam().shown, received) << "records of " << pieceBytes << " bytes";
    }
}

// An empty SOAP Body with the response after it, the stream ending before the response element
// does: the engine takes such an answer at once, before its last step.
TEST_P(EveryOperation, AnswerAfterAnEmptyBodyReachesTheHostRepaired)
{
    std::string envelope = answerSaying(GetParam(), "x\xE4y &#xD800; z");
    envelope.replace(envelope.find("<s:Body>"), 8, "<s:Body/>");
    envelope.erase(envelope.rfind("</", envelope.find("</s:Body>") - 1));
    gateway.enqueue(answering(envelope));

    HostOutcome const result = callOnce();

    EXPECT_EQ(result.errorCode, 0) << log.joined();
    EXPECT_EQ(result.*GetParam().shown, "x" + kReplacementCharacter + "y " + kReplacementCharacter + " z");

    // Compressed, with a checksum that does not match: refused on that road too.
    for (int i = 0; i < GetParam().attempts; ++i)
        gateway.enqueue(hostile::gzipped(answering(envelope), true));
    EXPECT_EQ(callOnce(), GetParam().unanswered()) << log.joined();
}

// CPU time of the calling thread alone: the client's work, not the gateway's.
std::chrono::microseconds threadCpuTime()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_nsec / 1000);
}

// TLS records after the request that carry no application data: past a few, they end each
// attempt at once. Taken without a bound, the client would take them all in, a key derivation
// each, and then read the answer (a longer flood until the transfer time-out, a core busy all
// the while).
TEST_P(EveryOperation, FloodOfKeyUpdatesIsRefusedAtOnce)
{
    auto const attempts = static_cast<std::size_t>(GetParam().attempts);
    for (std::size_t i = 0; i < attempts; ++i)
        gateway.enqueue(answering(GetParam().answerShowing("")).afterKeyUpdates(10000));
    auto const cpuBaseline = threadCpuTime();
    auto const start = std::chrono::steady_clock::now();

    HostOutcome const result = callOnce();

    auto const elapsed = std::chrono::steady_clock::now() - start;
    auto const cpu = threadCpuTime() - cpuBaseline;
    EXPECT_EQ(result, GetParam().unanswered());
    EXPECT_EQ(gateway.requestCount(), attempts);
    EXPECT_EQ(log.count("Gateway answer refused: the gateway sent more than 16 TLS messages without application data"),
              attempts)
        << log.joined();
    EXPECT_LT(elapsed, attempts * kAllowedPerAttempt);
    EXPECT_LT(cpu, attempts * kAllowedPerAttempt / 2);
}

// However a peer on the network path paces the gateway's handshake, each attempt ends when the
// connect time-out runs out, before a request is sent: here it passes on one byte every 20 ms.
TEST_P(EveryOperation, SlowHandshakeEndsWithTheConnectTimeout)
{
    gsoap::Timeouts timeouts = ScopedEngineTimeouts::quick();
    timeouts.connect = 1;
    ScopedEngineTimeouts const scoped(timeouts);
    loopback::PacedRelay const relay(gateway.port(), std::chrono::milliseconds(20));
    auto const attempts = static_cast<std::size_t>(GetParam().attempts);
    auto const start = std::chrono::steady_clock::now();

    HostOutcome const result = GetParam().call(manager, relay.url(GetParam().path));

    auto const elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result, GetParam().unanswered());
    EXPECT_EQ(relay.connectionCount(), attempts);
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_EQ(log.count("Gateway attempt timed out: no TLS connection within the connect time-out of 1 s"), attempts)
        << log.joined();
    EXPECT_GE(elapsed, attempts * std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, attempts * std::chrono::milliseconds(2500));
}

// An answer trickled one byte at a time, each within the receive time-out: the attempt ends when
// the transfer time-out runs out. Given in microseconds, which the engine's own check of it
// takes for a million times as long.
TEST_P(EveryOperation, TrickledAnswerEndsWithTheTransferTimeout)
{
    gsoap::Timeouts timeouts = ScopedEngineTimeouts::quick();
    timeouts.receive = -400000; // 0.4 s
    timeouts.transfer = -1000000;
    ScopedEngineTimeouts const scoped(timeouts);
    auto const attempts = static_cast<std::size_t>(GetParam().attempts);
    for (std::size_t i = 0; i < attempts; ++i)
        gateway.enqueue(answering(GetParam().answerShowing("")).inPiecesOf(1, std::chrono::milliseconds(300)));
    auto const start = std::chrono::steady_clock::now();

    HostOutcome const result = callOnce();

    auto const elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result, GetParam().unanswered());
    EXPECT_EQ(gateway.requestCount(), attempts);
    EXPECT_EQ(log.count("Gateway attempt timed out: the exchange did not end within the transfer time-out of 1 s"),
              attempts)
        << log.joined();
    EXPECT_GE(elapsed, attempts * std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, attempts * std::chrono::milliseconds(2500));
}

INSTANTIATE_TEST_SUITE_P(Operations, EveryOperation, ::testing::ValuesIn(OnlineOperations::onlineOperations()),
                         [](auto const& info) { return std::string(info.param.name); });

class HostileGateway : public OnLoopback, public ::testing::Test
{
protected:
    HostileGateway() : service(kMerchantKey)
    {
        gateway.setHandler([this](loopback::RecordedRequest const& request) { return service.answer(request); });
    }

    AuthorizationResult authorizeOnce()
    {
        GsoapAuthorizationServerClient client(manager, gateway.url("/Authorization.svc"));
        return client.authorize(payment, kSignature);
    }

    AuthorizationGatewayService service;
    TransactionProcessor::Payments::ElectronicFundsTransfer::Payment payment =
        EftAuthorizationRequestTestPayments::fullPayment();
};

TEST_F(HostileGateway, ControlCharactersInGatewayTextsCannotForgeLogLines)
{
    std::string const message = "Declined\nAUTHORIZATION RX approved\r\x1b[2J\x7f\\";
    AuthorizationAnswer declined;
    declined.errorCode = 5;
    declined.errorMessage = message;
    for (int i = 0; i < 3; ++i)
        service.script(declined);
    gateway.enqueue(GatewayReply::soapFault("s:Server", "Gateway\nAUTHORIZATION RX\x1b]0;pwned\x07"));

    AuthorizationResult const result = authorizeOnce();
    authorizeOnce();

    EXPECT_EQ(result.getErrorCode(), 5);
    EXPECT_EQ(result.getErrorMessage(), message) << "the host gets the text as received";
    std::size_t receiveLines = 0;
    for (auto const& line : log.lines())
    {
        // The host's fault printer spreads one report over lines of its own; no gateway text
        // may add one, nor any other control character.
        for (char const c : line.text)
            EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)) << line.text;
        std::istringstream rows(line.text);
        for (std::string row; std::getline(rows, row);)
            receiveLines += row.rfind("AUTHORIZATION RX", 0) == 0 ? 1 : 0;
    }
    EXPECT_TRUE(log.contains("Declined\\nAUTHORIZATION RX approved\\r\\x1B[2J\\x7F\\\\")) << log.joined();
    EXPECT_TRUE(log.contains("Gateway\\nAUTHORIZATION RX\\x1B]0;pwned\\x07")) << log.joined();
    EXPECT_EQ(receiveLines, 2u) << "one per call, none forged";
}

TEST_F(HostileGateway, LongGatewayTextIsLoggedCutWithItsSize)
{
    AuthorizationAnswer declined;
    declined.errorCode = 5;
    declined.errorMessage = std::string(10000, 'E');
    for (int i = 0; i < 3; ++i)
        service.script(declined);

    AuthorizationResult const result = authorizeOnce();

    EXPECT_EQ(result.getErrorMessage(), declined.errorMessage);
    for (auto const& line : log.lines())
        EXPECT_LT(line.text.size(), 1024u);
    EXPECT_EQ(log.count("bytes in all)"), 3u) << log.joined();
}

TEST_F(HostileGateway, NonAsciiTextTravelsUnchangedBothWays)
{
    std::string const text = "caf\xc3\xa9 \xe2\x82\xac\xe4\xb8\xad \xf0\x9f\x92\xb3"; // café €中 💳
    AuthorizationAnswer answer;
    answer.cardAcceptorDisplayData = text;
    service.script(answer);
    payment.setMerchantReference("r\xc3\xa9" "f-" + text);

    AuthorizationResult const result = authorizeOnce();

    ASSERT_FALSE(result.hasError());
    EXPECT_EQ(result.getCardAcceptorDisplayData(), text);
    EXPECT_NE(gateway.lastRequest().body.find(">r\xc3\xa9" "f-" + text + "<"), std::string::npos)
        << gateway.lastRequest().body;
}

// A gateway that stops answering and never closes its side: the attempt ends with the
// receive time-out, without waiting for the peer's TLS close.
TEST_F(HostileGateway, StalledAttemptEndsWithItsReceiveTimeout)
{
    GatewayReply stalled = GatewayReply::soapEnvelope("<late/>").withDelay(std::chrono::seconds(12));
    stalled.ignoreHangUp = true;
    gateway.enqueue(stalled);
    GsoapAuthorizationProxy proxy(gateway.url("/Authorization.svc"));
    EftAuthorizationRequest request(payment);
    RequestAuthenticator authenticator(kSignature, request.getType());
    request.setSendAttempts(1);
    request.setAuthenticationDetails(authenticator.stampAndSign());
    auto const start = std::chrono::steady_clock::now();

    AuthorizationResult const result = proxy.authorize(request);

    auto const elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(result.hasError());
    EXPECT_EQ(log.count("gSOAP error"), 1u);
    EXPECT_EQ(log.count("Gateway attempt timed out: nothing received within the receive time-out of 1 s"), 1u)
        << log.joined();
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::milliseconds(3500)) << "receive time-out 1 s, plus generous slack";
}

TEST_F(HostileGateway, CertificateNamingTheHostOnlyInItsCommonNameIsRefused)
{
    for (auto const identity :
         {loopback::GatewayIdentity::CommonNameLocalhostNamesElsewhere, loopback::GatewayIdentity::CommonNameAddressNamesElsewhere})
    {
        LoopbackGateway impostor(identity);
        std::string const url = identity == loopback::GatewayIdentity::CommonNameLocalhostNamesElsewhere
                                    ? impostor.localhostUrl("/Authorization.svc")
                                    : impostor.url("/Authorization.svc");
        GsoapAuthorizationServerClient client(manager, url);

        AuthorizationResult const result = client.authorize(payment, kSignature);

        EXPECT_TRUE(result.hasError()) << url;
        ASSERT_TRUE(impostor.waitForIdle());
        EXPECT_EQ(impostor.requestCount(), 0u) << url;
        EXPECT_GE(impostor.connectionCount(), 1u) << url;
    }
}

// The names in a refused certificate are the gateway's to choose: they reach the log escaped.
TEST_F(HostileGateway, CertificateNamesCannotForgeLogLines)
{
    LoopbackGateway impostor(loopback::TestCertificates::instance().selfSignedWithHostileName());
    GsoapAuthorizationServerClient client(manager, impostor.url("/Authorization.svc"));

    AuthorizationResult const result = client.authorize(payment, kSignature);

    EXPECT_TRUE(result.hasError());
    std::string const name = "CN=Gateway\\u2028AUTHORIZATION RX\\u0085";
    EXPECT_EQ(log.count("Gateway certificate is not issued by a CA in ./certs/cacert.pem: subject \"" + name +
                        "\", issuer \"" + name + "\""),
              3u)
        << log.joined();
    for (auto const& line : log.lines())
        EXPECT_EQ(line.text.find(loopback::TestCertificates::kHostileCommonName), std::string::npos) << line.text;
}

} // namespace

namespace
{

// A verified gateway that, after the request, asks to renegotiate: even towards its own
// certificate the client does not take part, so no later handshake can swap in another peer.
TEST_F(HostileGateway, RenegotiationIsRefused)
{
    auto const& certificates = loopback::TestCertificates::instance();
    for (auto const* identity : {&certificates.server(), &certificates.wrongHostServer()})
    {
        SCOPED_TRACE(identity->certificate);
        gateway.clearRequests();
        gateway.renegotiateBeforeReplying(*identity);

        AuthorizationResult const result = authorizeOnce();

        EXPECT_TRUE(result.hasError());
        EXPECT_EQ(result.getErrorCode(), AuthorizationResult("x").getErrorCode());
        EXPECT_EQ(gateway.requestCount(), 3u) << "each request went out over the verified handshake";
    }
}

} // namespace
