// The log upload request as the service receives it: the host's serialized entry (XML text)
// parsed into the wire entry, and the request around it.

#include "UploadWireTestSupport.h"

#include "GroupingLocale.h"
#include "UploadTestSupport.h"
#include "LogUploadGsoapConversions.h"
#include "UploadValueConversions.h"

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ServerClient;
using UploadWireTest::compact;
using UploadWireTest::WrittenUpload;

namespace
{

// Checks how a host's serialized log entry becomes a gSOAP wire entry, and how the upload request
// wraps it. The entry tests pass XML text through entryWith to writtenEntry, which places the
// converted entry in a Log body, has it written, and returns the resulting LogEntry element as
// compact text. A value that can't be converted shows as a member missing from that text, so an
// expected string also pins what is left out. The later tests call the request conversion and the
// value helpers directly. What the conversions allocate belongs to the gSOAP engine, so the object
// holding the engine must outlive it.
SerializedEntryData entryWith(std::string const& xml)
{
    return SerializedEntryData{"LogEntry", "2024-03-05T14:07:09", xml};
}

// The LogEntry element of the Log request written for the entry.
std::string writtenEntry(SerializedEntryData const& entry)
{
    // Has to outlive everything below: body, request and the cloned entry are allocated in its
    // context, and pugi nodes are handles that own nothing. Only the compact string leaves the
    // function.
    WrittenUpload written;
    auto* const body = ServerClientBlob::soap_new__Services__Log(written.context());
    auto* const request =
        ServerClientBlob::soap_new_LoggingRemoteStorageMessages__RemoteLogEntryRequest(written.context());
    request->PaymentChannelId = 1;
    request->LogEntry = createGsoapClone(entry, written.context());
    body->request = request;
    pugi::xml_node const element = written.log(body);
    pugi::xml_node const wireEntry = WireTest::childByLocalName(element, "LogEntry");
    // A missing element gives this text instead of an empty string, so a failed comparison tells
    // what went wrong.
    if (!wireEntry)
        return "(no LogEntry element)";
    return compact(wireEntry);
}

std::string const kFullEntry = "<LogEntry>"
                               "<Created>2024-03-05T14:07:09.250</Created>"
                               "<DocumentVersion>1.0</DocumentVersion>"
                               "<Domain>terminal</Domain>"
                               "<EntryType>StatEntry</EntryType>"
                               "<Guid>0f8fad5b-d9cb-469f-a165-70867728950e</Guid>"
                               "<IsHighPriority>true</IsHighPriority>"
                               "<Server>pos-7</Server>"
                               "<Service>payments</Service>"
                               "<ServiceVersion>4.2</ServiceVersion>"
                               "<LogLevel>WARNING</LogLevel>"
                               "<LogText>card reader timed out</LogText>"
                               "<RequestGuid>7c9e6679-7425-40de-944b-e07fc1f90ae7</RequestGuid>"
                               "</LogEntry>";
// The fraction .250 is dropped, giving 14:07:09Z, and the level WARNING comes out as Alert.
// EntryType is the LogEntry set by entryWith, not the StatEntry in the XML.
std::string const kFullWireEntry =
    "Created=2024-03-05T14:07:09Z,DocumentVersion=1.0,Domain=terminal,EntryType=LogEntry,"
    "Guid=0f8fad5b-d9cb-469f-a165-70867728950e,IsHighPriority=true,Server=pos-7,Service=payments,ServiceVersion=4.2,"
    "LogLevel=Alert,LogText=card reader timed out,RequestGuid=7c9e6679-7425-40de-944b-e07fc1f90ae7";

struct EntryCase
{
    char const* what;
    std::string xml;
    // Compact form of the whole element. A member that isn't sent doesn't appear here at all, so
    // an unexpected extra member fails the comparison too.
    std::string wire;
};

} // namespace

// Two fallbacks put the raw text into LogText but differ otherwise. XML that parses with another
// root still gets the defaults IsHighPriority=false and LogLevel=Error, while text that doesn't
// parse gets neither. The empty entry takes the second path and has no text to send, so only
// EntryType remains.
TEST(LogUploadEntryConversion, EntryTextsBecomeWireEntries)
{
    std::string const unclosed = "<LogEntry><LogText>card 4111111111111111 declined";
    std::string const wrongRoot = "<Entry><LogText>reader fault</LogText></Entry>";
    // The order of the XML children has no effect: the second case starts with RequestGuid and
    // ends with Domain, yet the wire has Domain first and RequestGuid last.
    std::vector<EntryCase> const cases = {
        {"every member", kFullEntry, kFullWireEntry},
        {"members in another order, unknown children, the XML's own EntryType ignored",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><LogEntry><Unknown>x</Unknown><RequestGuid>r-1</RequestGuid>"
         "<LogText>t</LogText><EntryType>TraceEntry</EntryType><Domain>d</Domain></LogEntry>",
         "Domain=d,EntryType=LogEntry,IsHighPriority=false,LogLevel=Error,LogText=t,RequestGuid=r-1"},
        {"only a LogText: the host reads the missing level as its default",
         "<LogEntry><LogText>started</LogText></LogEntry>",
         "EntryType=LogEntry,IsHighPriority=false,LogLevel=Error,LogText=started"},
        {"CDATA and escapes are read as text",
         "<LogEntry><LogText><![CDATA[a <b> & \"c\"]]></LogText><Domain>x &amp; &lt;y&gt; &#65;</Domain></LogEntry>",
         "Domain=x & <y> A,EntryType=LogEntry,IsHighPriority=false,LogLevel=Error,LogText=a <b> & \"c\""},
        {"empty identifiers and texts are left out",
         "<LogEntry><Guid/><RequestGuid></RequestGuid><Server></Server><LogText/></LogEntry>",
         "EntryType=LogEntry,IsHighPriority=false,LogLevel=Error"},
        {"a creation time the host cannot read is left out",
         "<LogEntry><Created>yesterday</Created><LogLevel>TRACE</LogLevel><LogText>t</LogText></LogEntry>",
         "EntryType=LogEntry,IsHighPriority=false,LogLevel=Debug,LogText=t"},
        {"a root other than LogEntry: the raw text is the LogText", wrongRoot,
         "EntryType=LogEntry,IsHighPriority=false,LogLevel=Error,LogText=" + wrongRoot},
        {"unclosed XML: the raw text is the LogText", unclosed, "EntryType=LogEntry,LogText=" + unclosed},
        {"plain text: the raw text is the LogText", "reader fault at 14:07",
         "EntryType=LogEntry,LogText=reader fault at 14:07"},
        {"an empty entry", "", "EntryType=LogEntry"},
    };
    CapturingLogSink sink;
    for (auto const& c : cases)
        EXPECT_EQ(writtenEntry(entryWith(c.xml)), c.wire) << c.what;
    // Three of the ten cases fail to parse: the unclosed element, the plain text and the empty
    // entry. The wrong root is well-formed XML, so it isn't counted.
    EXPECT_EQ(sink.count("LogUpload Entry XML parse fail: ["), 3u) << sink.joined();
    // The unclosed case has a card number in its text. It reaches the service in LogText but must
    // not show up in the host's log.
    EXPECT_EQ(sink.joined().find("4111111111111111"), std::string::npos) << sink.joined();
}

// Only the first four characters count, compared with case and without trimming: trueish is true,
// while True and a leading space give false. An absent child also gives false on the wire, not a
// missing member.
TEST(LogUploadEntryConversion, HighPriorityOnlyForATextBeginningWithTrue)
{
    struct PriorityCase
    {
        // The whole child element rather than its text, so that the last case can leave the
        // element out.
        char const* child;
        char const* wire;
    };
    std::vector<PriorityCase> const cases = {
        {"<IsHighPriority>true</IsHighPriority>", "true"},
        {"<IsHighPriority>trueish</IsHighPriority>", "true"},
        {"<IsHighPriority>True</IsHighPriority>", "false"},
        {"<IsHighPriority>1</IsHighPriority>", "false"},
        {"<IsHighPriority>false</IsHighPriority>", "false"},
        {"<IsHighPriority> true</IsHighPriority>", "false"},
        {"<IsHighPriority/>", "false"},
        {"", "false"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(writtenEntry(entryWith(std::string("<LogEntry><LogText>t</LogText>") + c.child + "</LogEntry>")),
                  std::string("EntryType=LogEntry,IsHighPriority=") + c.wire + ",LogLevel=Error,LogText=t")
            << c.child;
}

TEST(LogUploadEntryConversion, UnparsableEntryIsLoggedByPlaceNeverByContent)
{
    // Long enough that a grouping locale would show in the offset.
    std::string const secret = "PAN 4111111111111111";
    // LogText is never closed, so the parser meets the end tag of LogEntry instead. The two start
    // tags take 10 and 9 characters, the filler 1200 and the secret 20, so that end tag starts at
    // 1239 and its name at 1241, the offset expected below.
    std::string const xml = "<LogEntry><LogText>" + std::string(1200, 'x') + secret + "</LogEntry>";
    // Set up before the conversion, so that the offset is formatted while this locale is in force.
    GroupingLocale const grouping;
    CapturingLogSink sink(LOG_INFO);
    EXPECT_EQ(writtenEntry(entryWith(xml)), "EntryType=LogEntry,LogText=" + xml);
    // Stops the test here if nothing was logged, because the next checks read the first line.
    ASSERT_EQ(sink.lines().size(), 1u) << sink.joined();
    EXPECT_EQ(sink.lines()[0].level, LOG_INFO);
    EXPECT_EQ(sink.lines()[0].text, "LogUpload Entry XML parse fail: [Start-end tags mismatch], offset: [1241]");
    EXPECT_EQ(sink.joined().find(secret), std::string::npos);

    // The message has level LOG_INFO, so a sink starting at LOG_WARNING gets nothing. The wire
    // entry is the same either way.
    CapturingLogSink quiet(LOG_WARNING);
    EXPECT_EQ(writtenEntry(entryWith(xml)), "EntryType=LogEntry,LogText=" + xml);
    EXPECT_TRUE(quiet.lines().empty()) << quiet.joined();
}

// Host levels 0 to 3 have a wire counterpart. Another value gives a null pointer and one warning
// with the number in it, and the entry is still sent, just without LogLevel.
TEST(LogUploadEntryConversion, LevelsOutsideTheWireRangeAreLoggedAndLeftOut)
{
    struct LevelCase
    {
        int host;
        // Null means that the conversion must produce no level.
        char const* wire;
    };
    std::vector<LevelCase> const cases = {{0, "Debug"}, {1, "Normal"}, {2, "Error"}, {3, "Alert"},
                                          {4, nullptr}, {5, nullptr},  {-1, nullptr}};
    for (auto const& c : cases)
    {
        // New for each value, so the line count of one or zero speaks for this conversion alone.
        CapturingLogSink sink;
        WireTest::StreamExchange exchange;
        auto const* const level = createGsoapClone(static_cast<LogLevel>(c.host), exchange.context());
        if (c.wire == nullptr)
        {
            EXPECT_EQ(level, nullptr) << c.host;
            ASSERT_EQ(sink.lines().size(), 1u) << c.host;
            EXPECT_EQ(sink.lines()[0].level, LOG_WARNING);
            EXPECT_EQ(sink.lines()[0].text,
                      "LogUpload, createGsoapClone::LogLevel out of range = " + std::to_string(c.host));
            // The level is null here, and the checks below dereference it.
            continue;
        }
        ASSERT_NE(level, nullptr) << c.host;
        EXPECT_STREQ(ServerClientBlob::soap_LoggingLogAgent__LogLevelType2s(exchange.context(), *level), c.wire);
        EXPECT_TRUE(sink.lines().empty()) << sink.joined();
    }

    // Through the host's level names, inside an entry.
    CapturingLogSink sink;
    // The host's ERROR is level 4, not the wire's Error, which is 2. It is left out instead of
    // falling back to the default that a missing LogLevel gets.
    EXPECT_EQ(writtenEntry(entryWith("<LogEntry><LogLevel>ERROR</LogLevel><LogText>t</LogText></LogEntry>")),
              "EntryType=LogEntry,IsHighPriority=false,LogText=t");
    EXPECT_TRUE(sink.contains("LogUpload, createGsoapClone::LogLevel out of range = 4", LOG_WARNING)) << sink.joined();
}

TEST(LogUploadRequestConversion, CarriesDetailsChannelAndEntryButNoReferenceOrAttempt)
{
    LogUploadDetails details(12345, entryWith(kFullEntry));
    // Set before the request is built from the details, so a request that took the reference over
    // would have it to send.
    details.setReference("host-ref-1");
    LogUploadRequest request(details);
    request.setSendAttempt(2);
    request.setAuthDetails(UploadTest::signedDetails("RemoteLogEntryRequest"));

    GroupingLocale const grouping;
    WrittenUpload written;
    pugi::xml_node const element = written.log(createLogUploadGsoapRequest(request, written.context()));
    EXPECT_EQ(WireTest::expandedXsiType(element),
              WireTest::expanded(written.context(), "LoggingRemoteStorageMessages:RemoteLogEntryRequest"));
    // An exact comparison, so a send attempt written anywhere in the request would fail it. A
    // grouping separator in 12345 would as well.
    EXPECT_EQ(compact(element), UploadTest::signedAuthenticationWire("RemoteLogEntryRequest") + ",LogEntry{"
                                    + kFullWireEntry + "},PaymentChannelId=12345");
    pugi::xml_node const entry = WireTest::childByLocalName(element, "LogEntry");
    // The compact text has no namespaces, so they are checked here: the element's name belongs to
    // LoggingRemoteStorageMessages, its type to LoggingLogAgent.
    EXPECT_EQ(WireTest::expandedName(entry),
              WireTest::expanded(written.context(), "LoggingRemoteStorageMessages:LogEntry"));
    EXPECT_EQ(WireTest::expandedXsiType(entry), WireTest::expanded(written.context(), "LoggingLogAgent:LogEntry"));
    EXPECT_EQ(written.sent().find("host-ref-1"), std::string::npos);
}

TEST(LogUploadRequestConversion, FreshRequestSendsTheChannelAndAnEmptyAuthenticationBlock)
{
    // The empty entry counts as a parse failure and is logged; this sink takes the message.
    CapturingLogSink const sink;
    LogUploadRequest const request(LogUploadDetails(1, entryWith("")));
    WrittenUpload written;
    EXPECT_EQ(compact(written.log(createLogUploadGsoapRequest(request, written.context()))),
              "AuthenticationDetails{SignatureType=Hmac256},LogEntry{EntryType=LogEntry},PaymentChannelId=1");
}

// Null stands for a member to leave out. Zero, empty text, an unknown entry type and an unreadable
// time give null, whereas charPtrToBoolPtr turns an empty text into false and gives null for a
// null pointer.
TEST(LogUploadValueConversions, UncalledHelpersFollowTheValueRules)
{
    WireTest::StreamExchange exchange;
    soap* const engine = exchange.context();

    EXPECT_EQ(toHeapPtr(0LL, engine), nullptr);
    // Written as a subtraction because 9223372036854775808 without its sign doesn't fit in a long
    // long.
    EXPECT_EQ(*toHeapPtr(-9223372036854775807LL - 1, engine), -9223372036854775807LL - 1);
    EXPECT_EQ(*toHeapPtr(42LL, engine), 42);

    EXPECT_EQ(toHeapPtr(static_cast<char const*>(nullptr), engine), nullptr);
    EXPECT_EQ(toHeapPtr("", engine), nullptr);
    char const original[] = "abc";
    char* const copy = toHeapPtr(original, engine);
    ASSERT_NE(copy, nullptr);
    // The text must be a copy in the engine, so that the wire entry doesn't depend on the caller's
    // buffer.
    EXPECT_NE(copy, original);
    EXPECT_STREQ(copy, "abc");

    EXPECT_EQ(charPtrToBoolPtr(nullptr, engine), nullptr);
    EXPECT_TRUE(*charPtrToBoolPtr("true", engine));
    EXPECT_TRUE(*charPtrToBoolPtr("truer", engine));
    EXPECT_FALSE(*charPtrToBoolPtr("tru", engine));
    EXPECT_FALSE(*charPtrToBoolPtr("TRUE", engine));
    EXPECT_FALSE(*charPtrToBoolPtr("", engine));

    EXPECT_EQ(*entryTypeToStringPtr(EntryType::LogEntry, engine), "LogEntry");
    EXPECT_EQ(*entryTypeToStringPtr(EntryType::StatEntry, engine), "StatEntry");
    EXPECT_EQ(*entryTypeToStringPtr(EntryType::TraceEntry, engine), "TraceEntry");
    EXPECT_EQ(entryTypeToStringPtr(static_cast<EntryType>(3), engine), nullptr);
    EXPECT_EQ(entryTypeToStringPtr(static_cast<EntryType>(-1), engine), nullptr);

    EXPECT_EQ(isoExtendedTimeToTimeTPtr("", engine), nullptr);
    EXPECT_EQ(isoExtendedTimeToTimeTPtr("05/03/2024 14:07", engine), nullptr);
    // 1709647629 is 14:07:09 UTC on that day. The fraction is cut off; rounding .999999 up would
    // give 1709647630.
    EXPECT_EQ(*isoExtendedTimeToTimeTPtr("2024-03-05T14:07:09.999999", engine), 1709647629);
}
