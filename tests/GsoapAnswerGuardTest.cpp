// What the engine, as every proxy sets it up, makes of a gateway's whole HTTP answer: text in any
// framing reaches the host as well-formed UTF-8, and an answer whose head or size passes the
// bounds is refused with its reason in the log. The answers come through a stream, as the
// engine reads a connection.

#include "WireTestSupport.h"

#include "GsoapAnswerGuard.h"
#include "GsoapEngineSetup.h"
#include "LoggableGatewayText.h"
#include "Utf8Repair.h"

#include <CapturingLogSink.h>
#include <HostileReplies.h>

#include <gtest/gtest.h>


#include <functional>
#include <stdexcept>
#include <string>

using namespace ServerClient;
using namespace ServerClientBlob;

namespace
{

// The UTF-8 bytes of U+FFFD, the replacement character. It must stay above kTexts, whose entries
// are built from it during static initialization, which runs in order of definition within this
// file.
std::string const kReplacement = "\xEF\xBF\xBD";

// Each line in `headers` must bring its own CRLF, because the last CRLF added here is the blank
// line that ends the head. The Content-Type line counts as a header line too, so 64 lines passed
// in make a head of 65.
std::string head(std::string const& status, std::string const& headers)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/xml; charset=utf-8\r\n" + headers + "\r\n";
}

std::string identity(std::string const& body)
{
    // The length counts bytes, not characters, so ill-formed text is framed exactly as well.
    return head("200 OK", "Content-Length: " + std::to_string(body.size()) + "\r\n") + body;
}

// Chunks of `size` bytes: with small ones, characters are split between the engine's reads.
std::string chunked(std::string const& body, std::size_t size)
{
    std::string answer = head("200 OK", "Transfer-Encoding: chunked\r\n");
    // Room for the chunk size in hex, CRLF and the terminating null: 4096 bytes give "1000\r\n",
    // seven bytes with the null. `size` must be above zero, or the loop would not advance; substr
    // shortens the last chunk to what is left.
    char length[16];
    for (std::size_t at = 0; at < body.size(); at += size)
    {
        std::string const chunk = body.substr(at, size);
        std::snprintf(length, sizeof length, "%zx\r\n", chunk.size());
        answer += length + chunk + "\r\n";
    }
    // The chunk of size zero and the empty line after it end a chunked body.
    return answer + "0\r\n\r\n";
}

// Two chunks, the first ending `cut` bytes into the body.
std::string cutInTwo(std::string const& body, std::size_t cut)
{
    std::string answer = head("200 OK", "Transfer-Encoding: chunked\r\n");
    char length[16];
    for (std::string const& chunk : {body.substr(0, cut), body.substr(cut)})
    {
        // An empty chunk would be written as size 0, which ends the body, so everything after it
        // would be lost. With `cut` at 0 or at the body's end, the answer therefore has a single
        // chunk.
        if (chunk.empty())
            continue;
        std::snprintf(length, sizeof length, "%zx\r\n", chunk.size());
        answer += length + chunk + "\r\n";
    }
    return answer + "0\r\n\r\n";
}

std::string gzipped(std::string const& body)
{
    std::string const compressed = loopback::hostile::gzipStream(body);
    // In a gzip answer Content-Length is the compressed size; the inflated size appears nowhere in
    // the head.
    return head("200 OK", "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(compressed.size()) + "\r\n") +
           compressed;
}

// The stream with its checksum (the first bytes of its 8-byte trailer) spoilt.
std::string gzippedWithWrongChecksum(std::string const& body)
{
    std::string compressed = loopback::hostile::gzipStream(body);
    // The gzip trailer is a four-byte CRC followed by a four-byte length. XOR with a non-zero
    // value is certain to change the byte, so the CRC is wrong while the compressed data and the
    // length stay intact.
    compressed[compressed.size() - 8] ^= 0x55;
    return head("200 OK", "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(compressed.size()) + "\r\n") +
           compressed;
}

// Drives a whole answer through a proxy call and keeps the outcome: `response` holds what was
// parsed, `log` what was reported. What `response` points to belongs to the engine's context, so
// tests look at it before they call destroy() on the proxy.
class GsoapAnswerGuardTest : public ::testing::Test
{
protected:
    // Members are constructed before this body runs, so the exchange already has its context when
    // the engine is set up on it.
    GsoapAnswerGuardTest() { setUpGsoapEngine(exchange.context(), "", "GsoapAnswerGuardTest"); }

    // The envelope of a declined authorization whose ErrorMessage holds `text` as it stands.
    std::string declinedWith(std::string const& text)
    {
        // The text is pasted into the XML without escaping. That lets a case send character
        // references, CDATA, comments and ill-formed bytes, but its markup must be closed within
        // the text itself.
        return WireTest::dataContractEnvelope(WireTest::withNamespaces(
            "<AuthorizeResponse xmlns=\"@S@\"><AuthorizeResult xmlns:b=\"@M@\"><b:ErrorCode>5</b:ErrorCode>"
            "<b:ErrorMessage>" +
                text + "</b:ErrorMessage></AuthorizeResult></AuthorizeResponse>",
            exchange.context()));
    }

    // Reads the answer as the proxies do, the guard's last step included; a failure is logged as
    // they log it.
    int read(std::string const& answer)
    {
        // Allocated in the engine's context, which owns it, so it is not deleted here.
        auto* const call = soap_new__Services__Authorize(exchange.context());
        int const code = exchange.run(answer, [&](ClientProxy& proxy) {
            // The call's own result is handed to the guard's last step, and what that step returns
            // is what counts: it can turn a success into a failure.
            return finishGsoapAnswer(proxy.soap, proxy.Authorize(nullptr, nullptr, call, response));
        });
        // Logging the failure also uses up the refusal's reason, which is why a test that asks for
        // it afterwards expects null.
        if (code != SOAP_OK)
            logGsoapFailure(exchange.context(), code);
        return code;
    }

    // The same answer with an empty SOAP Body and the response after it, cut short after the
    // result: the engine then takes the answer without reading it to its end.
    std::string declinedAfterAnEmptyBodyWith(std::string const& text)
    {
        std::string envelope = declinedWith(text);
        // Replaces the eight characters of the opening tag with a self-closed one, so the Body is
        // already over when the response element begins.
        envelope.replace(envelope.find("<s:Body>"), 8, "<s:Body/>");
        // 18 is the length of the closing tag, which is kept. The end tags of the response, the
        // Body and the envelope are cut off.
        return envelope.substr(0, envelope.find("</AuthorizeResult>") + 18);
    }

    std::string errorMessage() const
    {
        // "(none)" keeps a missing result or message apart from an empty one, and spares the
        // caller a null dereference in a failed case.
        auto const* const result = response.AuthorizeResult;
        return result != nullptr && result->ErrorMessage != nullptr ? *result->ErrorMessage : "(none)";
    }

    CapturingLogSink log{LOG_TRACE};
    WireTest::StreamExchange exchange;
    _Services__AuthorizeResponse response;
};

// One text as it goes into the answer and as the host must get it. The name becomes part of the
// test's name, so it must be unique and made of letters and digits.
struct TextCase
{
    char const* name;
    std::string sent;
    std::string received;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the
// structure's raw bytes.
void PrintTo(TextCase const& c, std::ostream* os) { *os << c.name; }

std::string replacements(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += kReplacement;
    return out;
}

// The number of marks follows a rule. A cut-off but so far valid sequence gets one: E2 82 before
// the closing tag. Bytes that can begin no valid sequence get one each: C0 AF gives two, F4 90 80
// 80 four. A bad reference gets one whatever its length. Literals are split before letters such as
// b because a hex escape would otherwise swallow them as further digits.
TextCase const kTexts[] = {
    {"WellFormedTextIsKept", "caf\xC3\xA9 \xE2\x82\xAC\xE4\xB8\xAD \xF0\x9F\x92\xB3 \x7F\xC2\x85", "caf\xC3\xA9 \xE2\x82\xAC\xE4\xB8\xAD \xF0\x9F\x92\xB3 \x7F\xC2\x85"},
    {"OverlongSlash", "a\xC0\xAF" "b", "a" + replacements(2) + "b"},
    {"OverlongLessThan", "a\xC0\xBC" "b", "a" + replacements(2) + "b"},
    {"OverlongNul", "a\xC0\x80" "b", "a" + replacements(2) + "b"},
    {"ThreeByteOverlong", "a\xE0\x80\xAF", "a" + replacements(3)},
    {"FourByteOverlong", "a\xF0\x80\x80\xAF" "b\xF0\x8F\xBF\xBF", "a" + replacements(4) + "b" + replacements(4)},
    {"ContinuationsOutsideTheLeadsFirstRange", "\xE0\xA4\x95 \xED\x80\xBF \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
     "\xE0\xA4\x95 \xED\x80\xBF \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
    {"EncodedSurrogate", "a\xED\xA0\x80" "b", "a" + replacements(3) + "b"},
    {"EncodedSurrogatePair", "\xED\xA0\xBD\xED\xB8\x80", replacements(6)},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80" "b", replacements(4) + "b"},
    {"FiveByteForm", "\xF8\x88\x80\x80\x80", replacements(5)},
    {"StrayContinuationBytes", "a\x80" "b\xBF", "a" + kReplacement + "b" + kReplacement},
    {"LeadWithoutContinuation", "\xC3" "A\xFF" "B", kReplacement + "A" + kReplacement + "B"},
    {"TruncatedBeforeTheClosingTag", "a\xE2\x82", "a" + kReplacement},
    {"TruncatedFourByteSequence", "\xF0\x9F\x98" "b", kReplacement + "b"},
    {"ReferencesToNoCharacter", "a&#xD800;b&#55296;&#x110000;&#0;&#x;&#12a;&#1;&#x2;c", "a" + kReplacement + "b" + replacements(7) + "c"},
    {"WellFormedCharacterReferences", "&#xE9;&#x20AC;&#233;&lt;&#x1B;", "\xC3\xA9\xE2\x82\xAC\xC3\xA9<\x1B"},
    {"ReferencesTooLongForTheEngine", "&#x1F4B3;&#128179;&#x0001F4B3;&#x00003C;&#x10FFFF;", "\xF0\x9F\x92\xB3\xF0\x9F\x92\xB3\xF0\x9F\x92\xB3<\xF4\x8F\xBF\xBF"},
    {"ReferencesOfAnyLength", "a&#x00000000000041;b&#000000000000000000128179;c&#x00000000000000000000;d",
     "aAb\xF0\x9F\x92\xB3" "c" + kReplacement + "d"},
    {"ReferencesNotEndedBySemicolon", "a&#12 b&#x41<!-- -->c&#", "a" + kReplacement + " b" + kReplacement + "c" + kReplacement},
    {"CdataKeepsItsText", "<![CDATA[&#xD800; &#x1F4B3; ]]]>&#x1F4B3;", "&#xD800; &#x1F4B3; ]\xF0\x9F\x92\xB3"},
    {"CommentsAreNotCdata", "a<!-- <![CDATA[ -->&#0;b&#xD800;c<!-- ]]> -->&#x1F4B3;", "a" + kReplacement + "b" + kReplacement + "c\xF0\x9F\x92\xB3"},
    {"RawMarkBytes", "a\x01" "b\x02" "c", "a" + kReplacement + "b" + kReplacement + "c"},
};

class AnswerText : public GsoapAnswerGuardTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(AnswerText, ReachesTheHostWellFormedInEveryFraming)
{
    std::string const envelope = declinedWith(GetParam().sent);
    // The bare framing has no HTTP head at all; the others wrap the same envelope, so one expected
    // text serves all four.
    std::pair<char const*, std::string> const framings[] = {
        {"bare", envelope},
        {"identity", identity(envelope)},
        {"chunked", chunked(envelope, 4096)},
        {"gzip", gzipped(envelope)},
    };
    for (auto const& [framing, answer] : framings)
    {
        ASSERT_EQ(read(answer), SOAP_OK) << framing << "\n" << log.joined();
        EXPECT_EQ(errorMessage(), GetParam().received) << framing;
        ASSERT_NE(response.AuthorizeResult->ErrorCode, nullptr) << "the rest of the answer stands";
        EXPECT_EQ(*response.AuthorizeResult->ErrorCode, 5) << framing;
        // Frees what this answer left in the context before the next one is read. It comes after
        // the checks because `response` points into that memory.
        exchange.proxy().destroy();
    }
}

// However the chunks cut the text, the host gets the same: every character, sequence and
// reference is judged whole, since the engine reads the answer only once all of it is there.
TEST_P(AnswerText, ReadsTheSameWhereverTheChunksCutIt)
{
    std::string const envelope = declinedWith(GetParam().sent);
    std::size_t const text = envelope.find("<b:ErrorMessage>");
    // One past the '<' of the closing tag, so the cuts run through the opening tag, the text and
    // the spot between '<' and '/'. For a text of three bytes that is 16 + 3 + 2 = 21 cuts.
    std::size_t const end = envelope.find("</b:ErrorMessage>") + 1;
    for (std::size_t cut = text; cut <= end; ++cut)
    {
        ASSERT_EQ(read(cutInTwo(envelope, cut)), SOAP_OK) << "cut at " << cut << "\n" << log.joined();
        EXPECT_EQ(errorMessage(), GetParam().received) << "cut at " << cut;
        exchange.proxy().destroy();
    }
    // Here every byte boundary is a chunk boundary at once, which a single cut cannot show.
    ASSERT_EQ(read(chunked(envelope, 1)), SOAP_OK) << log.joined();
    EXPECT_EQ(errorMessage(), GetParam().received) << "in one-byte chunks";
}

INSTANTIATE_TEST_SUITE_P(Texts, AnswerText, ::testing::ValuesIn(kTexts),
                         [](auto const& info) { return std::string(info.param.name); });

// The answer is a function because the envelope needs the fixture's context, which does not exist
// yet when the table is built. It also means the large answers are built only in the test that
// sends them.
struct RefusedHead
{
    char const* name;
    std::function<std::string(std::string const& envelope)> answer;
    char const* reason;
};

void PrintTo(RefusedHead const& c, std::ostream* os) { *os << c.name; }

// The length is passed as text so that a case can claim a negative, overflowing, empty or
// non-numeric one, whatever the body's real size.
std::string withContentLength(char const* status, char const* length, std::string const& body)
{
    return head(status, std::string("Content-Length: ") + length + "\r\n") + body;
}

std::string repeated(std::string const& text, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

// White space between the envelope's first elements, which the engine reads past.
std::string withSpaceInside(std::string envelope, std::size_t bytes)
{
    std::string const body = "<s:Body>";
    return envelope.insert(envelope.find(body) + body.size(), bytes, ' ');
}

std::string manyHeaderLines(std::size_t lines)
{
    std::string headers;
    for (std::size_t i = 0; i < lines; ++i)
        headers += "X-Filler-" + std::to_string(i) + ": x\r\n";
    return headers;
}

// These texts are searched for in the log and spell out the guard's bounds, so a change of a bound
// or of its wording has to be repeated here.
char const kTooLarge[] = "Gateway answer refused: the answer is larger than 65536 bytes";
char const kLongLine[] = "Gateway answer refused: a header line of the answer is longer than 4096 bytes";
char const kManyLines[] = "Gateway answer refused: the answer has more than 64 header lines";
char const kInflatesTooLarge[] = "Gateway answer refused: the answer inflates to more than 65536 bytes";
char const kBadLength[] =
    "Gateway answer refused: the answer's Content-Length is not a number of at most 65536 bytes";

// Most cases break one bound narrowly or keep the others out of play. 64 extra lines make 65 with
// Content-Type. The folded header's two lines, 11 and 4091 characters, are each within 4096 but
// together are not. 70000 spaces compress to far less than 65536 bytes, so only the inflated size
// is too large. In the chunk extension case the chunk claims one byte, yet the 70000 bytes of its
// size line count.
RefusedHead const kRefusedHeads[] = {
    {"HeaderLineAboveItsBound", [](auto const& e) { return head("200 OK", "X-Long: " + std::string(4100, 'a') + "\r\n") + e; }, kLongLine},
    {"MoreHeaderLinesThanAllowed", [](auto const& e) { return head("200 OK", manyHeaderLines(64)) + e; }, kManyLines},
    {"EndlessHeaderLines", [](auto const& e) { return head("200 OK", manyHeaderLines(100000)) + e; }, kManyLines},
    {"EndlessLinesWithoutAName", [](auto const& e) { return head("200 OK", repeated("x\r\n", 40000)) + e; }, kManyLines},
    {"LinesWithoutANameCountToo", [](auto const& e) { return head("200 OK", repeated("x\r\n", 64)) + e; }, kManyLines},
    {"LongLineWithoutAName", [](auto const& e) { return head("200 OK", std::string(6000, 'x') + "\r\n") + e; }, kLongLine},
    {"LongStatusLine", [](auto const& e) { return "HTTP/1.1 200 " + std::string(5000, 'K') + "\r\n\r\n" + e; }, kLongLine},
    {"LongFoldedHeaderLine", [](auto const& e) { return head("200 OK", "X-Folded: a\r\n " + std::string(4090, 'b') + "\r\n") + e; }, kLongLine},
    {"ChunkExtensionsPastTheBound", [](auto const& e) { return head("200 OK", "Transfer-Encoding: chunked\r\n") + "1;" + std::string(70000, 'x') + "\r\n" + e + "\r\n0\r\n\r\n"; }, kTooLarge},
    {"BodyPastTheBound", [](auto const& e) { return head("200 OK", "") + withSpaceInside(e, 70000); }, kTooLarge},
    {"BodyInflatingPastTheBound", [](auto const& e) { return gzipped(withSpaceInside(e, 70000)); }, kInflatesTooLarge},
    {"ContentLengthAboveTheBound", [](auto const& e) { return withContentLength("200 OK", "65537", e); }, kBadLength},
    {"ContentLengthOfTwoGigabytesOnAnErrorPage", [](auto const&) { return withContentLength("503 Service Unavailable", "2000000000", "<html/>"); }, kBadLength},
    {"NegativeContentLength", [](auto const& e) { return withContentLength("200 OK", "-5", e); }, kBadLength},
    {"NegativeContentLengthOnAnErrorPage", [](auto const&) { return withContentLength("503 Service Unavailable", "-1", "<html/>"); }, kBadLength},
    {"ContentLengthNotANumber", [](auto const& e) { return withContentLength("200 OK", "12abc", e); }, kBadLength},
    {"LowerCaseContentLengthOfTwoGigabytes", [](auto const&) { return head("503 Service Unavailable", "content-length: 2000000000\r\n") + "<html/>"; }, kBadLength},
    {"OverflowingContentLength", [](auto const& e) { return withContentLength("200 OK", "99999999999999999999999", e); }, kBadLength},
    {"EmptyContentLength", [](auto const& e) { return withContentLength("500 Internal Server Error", "", e); }, kBadLength},
};

class RefusedAnswer : public GsoapAnswerGuardTest, public ::testing::WithParamInterface<RefusedHead>
{
};

TEST_P(RefusedAnswer, FailsWithItsReasonLogged)
{
    // Any error code will do, since the code depends on where reading stopped; the logged reason
    // tells which bound was hit.
    EXPECT_NE(read(GetParam().answer(declinedWith("Declined"))), SOAP_OK);
    EXPECT_EQ(log.count(GetParam().reason), 1u) << log.joined();
    // A reason left in the context could be reported for a later answer that failed for something
    // else.
    EXPECT_EQ(takeGsoapAnswerRefusal(exchange.context()), nullptr) << "logged once, then forgotten";
}

INSTANTIATE_TEST_SUITE_P(Heads, RefusedAnswer, ::testing::ValuesIn(kRefusedHeads),
                         [](auto const& info) { return std::string(info.param.name); });

// The engine reports such an answer read at once, before its last step; the guard's last step
// still runs, so the host never gets the marks.
TEST_F(GsoapAnswerGuardTest, AnswerAfterAnEmptyBodyReachesTheHostRepaired)
{
    // E4 opens a three-byte sequence but y cannot continue it, so it becomes one mark and y stays.
    // The reference names a surrogate and becomes another.
    std::string const envelope = declinedAfterAnEmptyBodyWith("x\xE4y &#xD800; z");
    std::pair<char const*, std::string> const framings[] = {
        {"bare", envelope},
        {"identity", identity(envelope)},
        {"chunked", chunked(envelope, 7)},
        {"gzip", gzipped(envelope)},
    };
    for (auto const& [framing, answer] : framings)
    {
        ASSERT_EQ(read(answer), SOAP_OK) << framing << "\n" << log.joined();
        EXPECT_EQ(errorMessage(), "x" + kReplacement + "y " + kReplacement + " z") << framing;
        exchange.proxy().destroy();
    }
}

TEST_F(GsoapAnswerGuardTest, GzipAnswerWithAWrongChecksumIsRefused)
{
    EXPECT_EQ(read(gzippedWithWrongChecksum(declinedWith("Declined"))), SOAP_ZLIB_ERROR) << log.joined();
    exchange.proxy().destroy();
    // The checksum lies beyond the part the engine has read by then, so this error shows that the
    // remainder is still read and checked.
    EXPECT_EQ(read(gzippedWithWrongChecksum(declinedAfterAnEmptyBodyWith("Declined"))), SOAP_ZLIB_ERROR)
        << "also when the engine took the answer before its end\n"
        << log.joined();
}

TEST_F(GsoapAnswerGuardTest, AnswerWithinEveryBoundIsRead)
{
    std::string const envelope = declinedWith("Declined");
    // 60 fillers, X-Long, Content-Length and Content-Type make 63 header lines, and the interim
    // 100 Continue head adds one, so even both heads together stay at 64. The X-Long line has 4008
    // characters, below 4096.
    std::string const atTheBounds = head("100 Continue", "") +
                                    head("200 OK", manyHeaderLines(60) + "X-Long: " + std::string(4000, 'a') + "\r\n" +
                                                       "Content-Length: " + std::to_string(envelope.size()) + "\r\n") +
                                    envelope;

    ASSERT_EQ(read(atTheBounds), SOAP_OK) << log.joined();
    EXPECT_EQ(errorMessage(), "Declined");
    EXPECT_FALSE(log.contains("Gateway answer refused")) << log.joined();
}

} // namespace
