// Wire form of the remote storage calls Log and Prognostic: the log request with its log agent
// entry and the prognostic request with its entries as the service receives them, and answers
// in the shapes a data-contract SOAP service sends. Messages go through the client proxy's own
// operations over streams and are checked with pugixml by namespace URI and local name.

#include "WireTestSupport.h"

#include "ServerClientBlobH.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace ServerClientBlob;
using namespace WireTest;

namespace
{
using LogRequest = LoggingRemoteStorageMessages__RemoteLogEntryRequest;
using PrognosticRequest = LoggingRemoteStorageMessages__PrognosticRequest;
using PrognosticEntry = LoggingRemoteStorageMessages__PrognosticEntry;

// Puts one prefix before each local name and keeps the order, so "LoggingLogAgent" with "Guid"
// gives "LoggingLogAgent:Guid". These short forms still have to pass through expandedNames()
// before they can be compared with names taken from a document.
std::vector<std::string> prefixed(char const* prefix, std::vector<char const*> const& locals)
{
    std::vector<std::string> names;
    for (auto const* local : locals)
        names.push_back(std::string(prefix) + ":" + local);
    return names;
}

// Pasted into the start tag of hand-written elements. Without it the prefix i in attributes such
// as i:type and i:nil would be unbound.
char const* const kXsiDeclaration = "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"";

// Runs Log over the given exchange. Tests that look only at the request keep the default answer,
// whose empty result element is enough for the call to succeed; @S@ marks the place of a namespace
// URI.
int log(StreamExchange& exchange, LogRequest* request, _Services__LogResponse& answer,
        std::string const& answerBody = "<LogResponse xmlns=\"@S@\"><LogResult/></LogResponse>")
{
    return callOperation(exchange, &ClientProxy::Log, request, answer, answerBody);
}

// The counterpart of log() for the other operation; the default answer has to name this
// operation's own response and result elements.
int prognostic(StreamExchange& exchange, PrognosticRequest* request, _Services__PrognosticResponse& answer,
               std::string const& answerBody =
                   "<PrognosticResponse xmlns=\"@S@\"><PrognosticResult/></PrognosticResponse>")
{
    return callOperation(exchange, &ClientProxy::Prognostic, request, answer, answerBody);
}

// Parses what the client sent and returns the element holding the request argument. The document
// belongs to the caller because a pugixml node is only a handle into it: it must live as long as
// the returned node is used. An empty node means the path was not found, so callers test it.
pugi::xml_node sentRequest(StreamExchange const& exchange, char const* operation, pugi::xml_document& doc)
{
    EXPECT_TRUE(doc.load_string(exchange.sent().c_str()));
    return pathByLocalNames(doc, {"Body", operation, "request"});
}

// An entry with all its members set, which tests then change one at a time. Everything is
// allocated in the engine and lives as long as its data. The flag is deliberately a pointer to
// false, not null, and the log text contains characters XML must escape; the expected values in
// the tests below depend on both.
LoggingLogAgent__LogEntry* fullEntry(soap* engine)
{
    auto* const entry = soap_new_LoggingLogAgent__LogEntry(engine);
    entry->Created = engineValue<time_t>(engine, 1709647629);
    entry->DocumentVersion = engineText(engine, "1.0");
    entry->Domain = engineText(engine, "terminal");
    entry->EntryType = engineText(engine, "LogEntry");
    entry->Guid = soap_strdup(engine, "0f8fad5b-d9cb-469f-a165-70867728950e");
    entry->IsHighPriority = engineValue(engine, false);
    entry->Server = engineText(engine, "pos-7");
    entry->Service = engineText(engine, "payments");
    entry->ServiceVersion = engineText(engine, "4.2");
    entry->LogLevel = engineValue(engine, LoggingLogAgent__LogLevelType__Error);
    entry->LogText = engineText(engine, "card <removed> & retried");
    entry->RequestGuid = soap_strdup(engine, "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    return entry;
}
} // namespace

TEST(WireRemoteStorage, LogRequestCarriesItsEntryWithTheEntryTypeName)
{
    // One request to build and the element names it must produce, in order. The names are kept in
    // prefix form because the engine that resolves them exists only once the case runs.
    struct LogCase
    {
        char const* what;
        std::function<void(LogRequest&, soap*)> fill;
        std::vector<std::string> children;
        // Compared only when fill() sets a LogEntry.
        std::vector<std::string> entryChildren;
    };
    // PaymentChannelId is a plain number and not a pointer, so it cannot be unset and is expected
    // even when nothing was filled in. An AuthenticationDetails object without fields also gives
    // an element, since the object itself is present.
    std::vector<LogCase> const cases = {
        {"nothing set", [](LogRequest&, soap*) {}, {"LoggingRemoteStorageMessages:PaymentChannelId"}, {}},
        {"details, attempt and an entry with only its type",
         [](LogRequest& r, soap* engine) {
             r.AuthenticationDetails = soap_new_MessagingEntryPoint__AuthenticationDetails(engine);
             r.SendAttempt = engineValue<short>(engine, 2);
             auto* const entry = soap_new_LoggingLogAgent__LogEntry(engine);
             entry->EntryType = engineText(engine, "LogEntry");
             r.LogEntry = entry;
             r.PaymentChannelId = 31;
         },
         {"MessagingEntryPoint:AuthenticationDetails", "MessagingEntryPoint:SendAttempt",
          "LoggingRemoteStorageMessages:LogEntry", "LoggingRemoteStorageMessages:PaymentChannelId"},
         {"LoggingLogAgent:EntryType"}},
        {"every member of the entry",
         [](LogRequest& r, soap* engine) { r.LogEntry = fullEntry(engine); },
         {"LoggingRemoteStorageMessages:LogEntry", "LoggingRemoteStorageMessages:PaymentChannelId"},
         prefixed("LoggingLogAgent", {"Created", "DocumentVersion", "Domain", "EntryType", "Guid", "IsHighPriority",
                                      "Server", "Service", "ServiceVersion", "LogLevel", "LogText", "RequestGuid"})},
    };
    for (auto const& c : cases)
    {
        // A new exchange per case keeps sent texts apart. It is declared before the request
        // because its context owns the objects created for that request.
        StreamExchange exchange;
        soap* const engine = exchange.context();
        auto* const request = soap_new_LoggingRemoteStorageMessages__RemoteLogEntryRequest(engine);
        c.fill(*request, engine);
        _Services__LogResponse answer;
        ASSERT_EQ(log(exchange, request, answer), SOAP_OK) << c.what;
        pugi::xml_document doc;
        auto const element = sentRequest(exchange, "Log", doc);
        ASSERT_TRUE(element) << c.what;
        // The operation's parameter is declared with a base class, so the element has to name the
        // derived class in xsi:type; without it a receiver could not know how to read the further
        // members.
        EXPECT_EQ(expandedXsiType(element), expanded(engine, "LoggingRemoteStorageMessages:RemoteLogEntryRequest"))
            << c.what;
        EXPECT_EQ(expandedChildNames(element), expandedNames(engine, c.children)) << c.what;
        // Compares with the request's own value, which is 31 in the second case, so the expected
        // text follows whatever fill() has set.
        EXPECT_STREQ(
            childNamed(element, expanded(engine, "LoggingRemoteStorageMessages:PaymentChannelId")).child_value(),
            std::to_string(request->PaymentChannelId).c_str())
            << c.what;
        if (!request->LogEntry)
            continue;
        auto const entry = childNamed(element, expanded(engine, "LoggingRemoteStorageMessages:LogEntry"));
        // Two areas meet here: the element name comes from the request's namespace, while the type
        // it names and the children inside it belong to the log agent's.
        EXPECT_EQ(expandedXsiType(entry), expanded(engine, "LoggingLogAgent:LogEntry")) << c.what;
        // For the full entry, LogLevel, LogText and RequestGuid come after the other members
        // although they would sort earlier: a data contract writes the members of the base class
        // before those of the derived one.
        EXPECT_EQ(expandedChildNames(entry), expandedNames(engine, c.entryChildren)) << c.what;
    }
}

TEST(WireRemoteStorage, EntryValuesAreWrittenAsTheServiceReadsThem)
{
    // One change to a full entry and the text expected for one of its elements. The text is
    // optional to keep two outcomes apart: nullopt means the element is missing, an empty string
    // means it is there without content.
    struct ValueCase
    {
        char const* what;
        std::function<void(LoggingLogAgent__LogEntry&, soap*)> change;
        char const* element; // LoggingLogAgent local name
        std::optional<std::string> text; // nullopt: no such element
    };
    // Cases with an empty change function check a value just as fullEntry() set it; 1709647629,
    // for example, is 2024-03-05T14:07:09Z. The null and empty Guid cases are a pair: the first
    // must give no element, the second an empty one.
    std::vector<ValueCase> const cases = {
        {"time in UTC", [](LoggingLogAgent__LogEntry&, soap*) {}, "Created", "2024-03-05T14:07:09Z"},
        {"false flag", [](LoggingLogAgent__LogEntry&, soap*) {}, "IsHighPriority", "false"},
        {"null flag", [](LoggingLogAgent__LogEntry& e, soap*) { e.IsHighPriority = nullptr; }, "IsHighPriority",
         std::nullopt},
        {"level by name", [](LoggingLogAgent__LogEntry&, soap*) {}, "LogLevel", "Error"},
        {"level outside the table",
         [](LoggingLogAgent__LogEntry& e, soap* engine) {
             // Four has no name, so the number is written as the element's text and the call still
             // succeeds.
             e.LogLevel = engineValue(engine, static_cast<LoggingLogAgent__LogLevelType>(4));
         },
         "LogLevel", "4"},
        {"escaped text", [](LoggingLogAgent__LogEntry&, soap*) {}, "LogText", "card <removed> & retried"},
        {"null identifier", [](LoggingLogAgent__LogEntry& e, soap*) { e.Guid = nullptr; }, "Guid", std::nullopt},
        {"empty identifier", [](LoggingLogAgent__LogEntry& e, soap* engine) { e.Guid = soap_strdup(engine, ""); },
         "Guid", ""},
        {"request identifier", [](LoggingLogAgent__LogEntry&, soap*) {}, "RequestGuid",
         "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
    };
    for (auto const& c : cases)
    {
        StreamExchange exchange;
        soap* const engine = exchange.context();
        auto* const request = soap_new_LoggingRemoteStorageMessages__RemoteLogEntryRequest(engine);
        auto* const entry = fullEntry(engine);
        // The change comes after the entry is filled, so it replaces the one value under test and
        // leaves the others.
        c.change(*entry, engine);
        request->LogEntry = entry;
        _Services__LogResponse answer;
        ASSERT_EQ(log(exchange, request, answer), SOAP_OK) << c.what;
        pugi::xml_document doc;
        auto const written =
            childNamed(childNamed(sentRequest(exchange, "Log", doc),
                                  expanded(engine, "LoggingRemoteStorageMessages:LogEntry")),
                       expanded(engine, std::string("LoggingLogAgent:") + c.element));
        // The node is tested first because child_value() returns an empty string both for a
        // missing element and for an empty one. pugixml has already resolved the escapes, so the
        // text is compared with the original "card <removed> & retried".
        EXPECT_EQ(written ? std::optional<std::string>(written.child_value()) : std::nullopt, c.text) << c.what;
    }
}

TEST(WireRemoteStorage, LogLevelsAreReadByNameOrTableNumber)
{
    // The -7 passed below is not a level and must still be there after each failure. So "3" gives
    // the same value as "Alert", while "9", "-1" and the lower-case "alert" end in SOAP_TYPE with
    // -7 left in place. Empty text has a result of its own, SOAP_EMPTY.
    StreamExchange exchange;
    soap* const engine = exchange.context();
    // The generated reader takes only the numbers of the table, in every mode.
    expectEnumerationReads(engine, soap_s2LoggingLogAgent__LogLevelType, -7,
                           {{"Debug", SOAP_OK, 0}, {"Normal", SOAP_OK, 1}, {"Alert", SOAP_OK, 3},
                            {"3", SOAP_OK, 3}, {"alert", SOAP_TYPE, -7}, {"9", SOAP_TYPE, -7},
                            {"-1", SOAP_TYPE, -7}, {"", SOAP_EMPTY, -7}});
}

TEST(WireRemoteStorage, LogEntryIsReadAsTheClassItsTypeNames)
{
    struct EntryCase
    {
        char const* what;
        // Pasted directly after the tag name, hence the leading space in the texts that are not
        // empty.
        char const* typeAttribute;
        bool derived;
    };
    // An entry without a type is read as the base entry, the class the member is declared with.
    EntryCase const cases[] = {
        {"typed as log entry", " i:type=\"g:LogEntry\"", true},
        {"typed as base entry", " i:type=\"g:BaseEntry\"", false},
        {"untyped", "", false},
    };
    for (auto const& c : cases)
    {
        // The objects read belong to this reader's context, so the reader has to outlive all use
        // of the call below.
        BodyReader reader;
        // The same children are sent in every case, out of contract order and with an unknown
        // element among them. When the base class is created, RequestGuid, LogLevel and LogText
        // are unknown to it and must be skipped without losing the members that follow. The
        // markers are replaced by the URIs of the reader's own context, so the text matches what
        // that context expects.
        std::string const body = withNamespaces(
            std::string("<Log xmlns=\"@S@\"><request xmlns:l=\"@L@\" xmlns:g=\"@G@\" ") + kXsiDeclaration +
                " i:type=\"l:RemoteLogEntryRequest\"><l:PaymentChannelId>12</l:PaymentChannelId><l:LogEntry" +
                c.typeAttribute +
                "><g:RequestGuid>rq</g:RequestGuid><g:LogLevel>Alert</g:LogLevel><g:Unknown/>"
                "<g:EntryType>LogEntry</g:EntryType><g:Guid>id</g:Guid><g:LogText>t</g:LogText>"
                "<g:Created>2024-03-05T14:07:09Z</g:Created><g:IsHighPriority>true</g:IsHighPriority>"
                "</l:LogEntry></request></Log>",
            reader.context());
        // The null pointer passed to soap_get makes the engine allocate the call object; a failed
        // read shows as a null result, with the code in reader.error().
        auto const* const call = reader.read<_Services__Log>(dataContractEnvelope(body), [](soap* engine) {
            return soap_get__Services__Log(engine, nullptr, "Services:Log", nullptr);
        });
        ASSERT_NE(call, nullptr) << c.what << " " << reader.error();
        // The parameter is declared with a base class. The cast works only because the request
        // element names RemoteLogEntryRequest as its type.
        auto const* const request = dynamic_cast<LogRequest const*>(call->request);
        ASSERT_NE(request, nullptr) << c.what;
        EXPECT_EQ(request->PaymentChannelId, 12) << c.what;
        ASSERT_NE(request->LogEntry, nullptr) << c.what;
        // These four members belong to the base entry and must arrive whichever class was created.
        EXPECT_EQ(optionalOf(request->LogEntry->EntryType), "LogEntry") << c.what;
        EXPECT_STREQ(request->LogEntry->Guid, "id") << c.what;
        EXPECT_EQ(optionalOf(request->LogEntry->Created), 1709647629) << c.what;
        EXPECT_EQ(optionalOf(request->LogEntry->IsHighPriority), true) << c.what;
        auto const* const entry = dynamic_cast<LoggingLogAgent__LogEntry const*>(request->LogEntry);
        EXPECT_EQ(entry != nullptr, c.derived) << c.what;
        // The remaining members exist only in the derived class, so the base entries are finished
        // here.
        if (!entry)
            continue;
        EXPECT_EQ(optionalOf(entry->LogLevel), LoggingLogAgent__LogLevelType__Alert) << c.what;
        EXPECT_EQ(optionalOf(entry->LogText), "t") << c.what;
        EXPECT_STREQ(entry->RequestGuid, "rq") << c.what;
    }
}

TEST(WireRemoteStorage, PrognosticRequestListsItsEntries)
{
    struct PrognosticCase
    {
        char const* what;
        std::function<void(PrognosticRequest&, soap*)> fill;
        std::vector<std::string> children;
        // The outer list has one item for each entry element that must be written, the inner ones
        // its child names. An empty inner list therefore stands for an entry element without
        // children, which is not the same as no entry.
        std::vector<std::vector<std::string>> entries; // children of each written entry
    };
    // Turns each missing optional into a null member, which is then left out of the entry element;
    // values that are present are copied into the engine.
    auto const entry = [](soap* engine, std::optional<int> id, std::optional<time_t> at,
                          std::optional<std::int64_t> value) {
        auto* const e = soap_new_LoggingRemoteStorageMessages__PrognosticEntry(engine);
        e->PrognosticId = id ? engineValue(engine, *id) : nullptr;
        e->RecordedDateTime = at ? engineValue(engine, *at) : nullptr;
        e->Value = value ? engineValue<LONG64>(engine, *value) : nullptr;
        return e;
    };
    // DeviceId is a pointer, unlike the payment channel of a log request, so the first case sends
    // a request without any children.
    std::vector<PrognosticCase> const cases = {
        {"no list", [](PrognosticRequest&, soap*) {}, {}, {}},
        {"empty list",
         [](PrognosticRequest& r, soap* engine) {
             // A pointer to zero counts as set and is written; only a null pointer leaves the
             // element out.
             r.DeviceId = engineValue(engine, 0);
             // A list object without entries still gives its element, while a null list gives
             // none.
             r.PrognosticEntries = soap_new_LoggingRemoteStorageMessages__ArrayOfPrognosticEntry(engine);
         },
         {"LoggingRemoteStorageMessages:DeviceId", "LoggingRemoteStorageMessages:PrognosticEntries"},
         {}},
        {"null item between two entries",
         [entry](PrognosticRequest& r, soap* engine) {
             r.AuthenticationDetails = soap_new_MessagingEntryPoint__AuthenticationDetails(engine);
             r.SendAttempt = engineValue<short>(engine, 1);
             r.DeviceId = engineValue(engine, 5005);
             r.PrognosticEntries = soap_new_LoggingRemoteStorageMessages__ArrayOfPrognosticEntry(engine);
             // The list has three slots but only two elements are expected: the null in the middle
             // is left out, not written as nil, and the last entry, with all members null, becomes
             // an empty element.
             r.PrognosticEntries->PrognosticEntry = {entry(engine, 7, 1709647629, -1), nullptr,
                                                     entry(engine, std::nullopt, std::nullopt, std::nullopt)};
         },
         {"MessagingEntryPoint:AuthenticationDetails", "MessagingEntryPoint:SendAttempt",
          "LoggingRemoteStorageMessages:DeviceId", "LoggingRemoteStorageMessages:PrognosticEntries"},
         {prefixed("LoggingRemoteStorageMessages", {"PrognosticId", "RecordedDateTime", "Value"}), {}}},
    };
    for (auto const& c : cases)
    {
        StreamExchange exchange;
        soap* const engine = exchange.context();
        auto* const request = soap_new_LoggingRemoteStorageMessages__PrognosticRequest(engine);
        c.fill(*request, engine);
        _Services__PrognosticResponse answer;
        ASSERT_EQ(prognostic(exchange, request, answer), SOAP_OK) << c.what;
        pugi::xml_document doc;
        auto const element = sentRequest(exchange, "Prognostic", doc);
        ASSERT_TRUE(element) << c.what;
        EXPECT_EQ(expandedXsiType(element), expanded(engine, "LoggingRemoteStorageMessages:PrognosticRequest"))
            << c.what;
        EXPECT_EQ(expandedChildNames(element), expandedNames(engine, c.children)) << c.what;
        auto const list = childNamed(element, expanded(engine, "LoggingRemoteStorageMessages:PrognosticEntries"));
        // The list and its items are of exactly the declared class, so no type attribute is
        // expected. For the case without a list the lookup yields an empty node, which has no type
        // either and gives the loop below nothing to visit.
        EXPECT_EQ(expandedXsiType(list), "") << c.what;
        std::vector<std::vector<std::string>> written;
        for (pugi::xml_node const item : list.children())
        {
            EXPECT_EQ(expandedName(item),
                      expanded(engine, "LoggingRemoteStorageMessages:PrognosticEntry"))
                << c.what;
            EXPECT_EQ(expandedXsiType(item), "") << c.what;
            written.push_back(expandedChildNames(item));
        }
        std::vector<std::vector<std::string>> expected;
        for (auto const& e : c.entries)
            expected.push_back(expandedNames(engine, e));
        // Comparing the nested lists checks the number of entries, their order and the children of
        // each in one step.
        EXPECT_EQ(written, expected) << c.what;
    }
}

TEST(WireRemoteStorage, PrognosticValuesKeepAllSixtyFourBits)
{
    // One number and its decimal text, checked both as written by the client and as read back from
    // that same message.
    struct ValueCase
    {
        std::int64_t value;
        char const* text;
    };
    // The limits need every bit and all their digits: a detour through a 32-bit integer or a
    // double would change INT64_MAX, and treating the value as unsigned would break -1 and
    // INT64_MIN.
    ValueCase const cases[] = {{0, "0"},
                               {-1, "-1"}, // an unsigned value with every bit set
                               {INT64_MAX, "9223372036854775807"},
                               {INT64_MIN, "-9223372036854775808"}};
    for (auto const& c : cases)
    {
        StreamExchange exchange;
        soap* const engine = exchange.context();
        auto* const request = soap_new_LoggingRemoteStorageMessages__PrognosticRequest(engine);
        request->PrognosticEntries = soap_new_LoggingRemoteStorageMessages__ArrayOfPrognosticEntry(engine);
        auto* const e = soap_new_LoggingRemoteStorageMessages__PrognosticEntry(engine);
        e->Value = engineValue<LONG64>(engine, c.value);
        // Zero is a real time here, the epoch, and must be written; whether a time is present
        // depends on the pointer and not on the value.
        e->RecordedDateTime = engineValue<time_t>(engine, 0);
        request->PrognosticEntries->PrognosticEntry.push_back(e);
        _Services__PrognosticResponse answer;
        ASSERT_EQ(prognostic(exchange, request, answer), SOAP_OK);
        pugi::xml_document doc;
        auto const item =
            childNamed(childNamed(sentRequest(exchange, "Prognostic", doc),
                                  expanded(engine, "LoggingRemoteStorageMessages:PrognosticEntries")),
                       expanded(engine, "LoggingRemoteStorageMessages:PrognosticEntry"));
        EXPECT_STREQ(childNamed(item, expanded(engine, "LoggingRemoteStorageMessages:Value")).child_value(), c.text);
        EXPECT_STREQ(childNamed(item, expanded(engine, "LoggingRemoteStorageMessages:RecordedDateTime")).child_value(),
                     "1970-01-01T00:00:00Z");

        // Feeds the sent envelope unchanged to a second, independent context, so the number must
        // survive both writing and reading.
        BodyReader reader;
        auto const* const call = reader.read<_Services__Prognostic>(exchange.sent(), [](soap* s) {
            return soap_get__Services__Prognostic(s, nullptr, "Services:Prognostic", nullptr);
        });
        ASSERT_NE(call, nullptr) << reader.error();
        auto const* const back = dynamic_cast<PrognosticRequest const*>(call->request);
        // The parts are tested from left to right, so a missing object stops the check before it
        // is dereferenced. The size must be exactly one for front() below to be the entry that was
        // sent.
        ASSERT_TRUE(back && back->PrognosticEntries && back->PrognosticEntries->PrognosticEntry.size() == 1);
        EXPECT_EQ(optionalOf(back->PrognosticEntries->PrognosticEntry.front()->Value), c.value);
    }
}

TEST(WireRemoteStorage, StrictReadingInsistsOnThePaymentChannel)
{
    // Runs all four combinations of the element being present or missing and strict reading being
    // off or on; only strict reading of a request without the channel may fail.
    for (bool const withChannel : {true, false})
        for (int const mode : {0, SOAP_XML_STRICT})
        {
            BodyReader reader;
            // The mode has to be set before the read starts. Zero adds no flag and leaves the
            // lenient default.
            soap_set_imode(reader.context(), mode);
            std::string const body = withNamespaces(
                std::string("<Log xmlns=\"@S@\"><request xmlns:l=\"@L@\" ") + kXsiDeclaration +
                    " i:type=\"l:RemoteLogEntryRequest\">" +
                    (withChannel ? "<l:PaymentChannelId>3</l:PaymentChannelId>" : "") + "</request></Log>",
                reader.context());
            auto const* const call = reader.read<_Services__Log>(dataContractEnvelope(body), [](soap* engine) {
                return soap_get__Services__Log(engine, nullptr, "Services:Log", nullptr);
            });
            // SOAP_OCCURS reports that a required element did not occur often enough.
            int const expected = mode && !withChannel ? SOAP_OCCURS : SOAP_OK;
            // read() gives no object on failure, so the error code is consulted only then, and a
            // returned object counts as success.
            EXPECT_EQ(call ? SOAP_OK : reader.error(), expected) << withChannel << " " << mode;
            if (call && !withChannel)
            {
                auto const* const request = dynamic_cast<LogRequest const*>(call->request);
                ASSERT_NE(request, nullptr);
                // In lenient mode the missing number does not fail the read but leaves the member
                // at zero, so the receiver cannot tell it from a channel sent as 0.
                EXPECT_EQ(request->PaymentChannelId, 0);
            }
        }
}

TEST(WireRemoteStorage, AnswersAreReadInTheFormsOfADataContractService)
{
    // The content of a result element and the base response members expected from it. nullopt
    // means that the member must be null after reading, which is different from zero or an empty
    // text.
    struct AnswerCase
    {
        char const* what;
        std::string result; // the result element's content
        // Text added to the result's start tag; it begins with a space and may contain the @TYPE@
        // marker, which is filled in per operation.
        std::string resultAttributes;
        std::optional<std::string> reference;
        std::optional<int> errorCode;
        std::optional<std::string> errorMessage;
        std::optional<double> responseTime;
    };
    // In the second case the first ErrorCode, -3, wins over the later 0, the nil message becomes
    // null, and Stored is skipped. The third binds the contract's URI as default namespace on the
    // child itself, so no prefix is needed. The last has neither children nor attributes and must
    // still yield a result object, with all four members null.
    std::vector<AnswerCase> const cases = {
        {"schema order",
         "<m:Reference>r</m:Reference><m:ErrorCode>0</m:ErrorCode><m:ErrorMessage>fine</m:ErrorMessage>"
         "<m:ResponseTime>2.5</m:ResponseTime>",
         "", "r", 0, "fine", 2.5},
        {"reverse order, nil message, unknown and repeated children",
         "<m:ResponseTime>1</m:ResponseTime><l:Stored>true</l:Stored><m:ErrorMessage i:nil=\"true\"/>"
         "<m:ErrorCode>-3</m:ErrorCode><m:ErrorCode>0</m:ErrorCode>",
         "", std::nullopt, -3, std::nullopt, 1.0},
        {"typed result in its own default namespace",
         "<ErrorCode xmlns=\"@M@\">8</ErrorCode>", " i:type=\"l:@TYPE@\"", std::nullopt, 8, std::nullopt,
         std::nullopt},
        {"empty result", "", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    // Hides the differing request and answer classes of the two operations, so each answer case
    // can run against both and be checked through the common base response.
    struct Operation
    {
        char const* name;
        char const* resultType;
        std::function<MessagingEntryPoint__BaseResponse*(StreamExchange&, std::string const&)> call;
    };
    std::vector<Operation> const operations = {
        {"Log", "RemoteLogEntryResponse",
         [](StreamExchange& exchange, std::string const& body) -> MessagingEntryPoint__BaseResponse* {
             // The answer is created in the exchange's context, not on the stack, so the result
             // pointer stays valid after the lambda returns, for as long as the exchange exists.
             auto* const answer = soap_new__Services__LogResponse(exchange.context());
             EXPECT_EQ(log(exchange, soap_new_LoggingRemoteStorageMessages__RemoteLogEntryRequest(exchange.context()),
                           *answer, body),
                       SOAP_OK);
             return answer->LogResult;
         }},
        {"Prognostic", "PrognosticResponse",
         [](StreamExchange& exchange, std::string const& body) -> MessagingEntryPoint__BaseResponse* {
             // Same ownership as for Log: the exchange's context keeps the answer and its result
             // alive for the caller.
             auto* const answer = soap_new__Services__PrognosticResponse(exchange.context());
             EXPECT_EQ(prognostic(exchange,
                                  soap_new_LoggingRemoteStorageMessages__PrognosticRequest(exchange.context()),
                                  *answer, body),
                       SOAP_OK);
             return answer->PrognosticResult;
         }},
    };
    for (auto const& op : operations)
        for (auto const& c : cases)
        {
            // Works on a copy because the case is used again for the other operation, which needs
            // its own type name in place of the marker.
            std::string attributes = c.resultAttributes;
            if (auto const at = attributes.find("@TYPE@"); at != std::string::npos)
                attributes.replace(at, 6, op.resultType);
            std::string const name = op.name;
            // Both element names are derived from the operation, so Log gives LogResult inside
            // LogResponse. The prefixes m, l and i are bound on the result element, which lets the
            // case texts use them without declaring anything.
            std::string const body = "<" + name + "Response xmlns=\"@S@\"><" + name +
                                     "Result xmlns:m=\"@M@\" xmlns:l=\"@L@\" " + kXsiDeclaration + attributes + ">" +
                                     c.result + "</" + name + "Result></" + name + "Response>";
            // Declared here and not inside the call, because the result checked below lives in its
            // context.
            StreamExchange exchange;
            auto const* const result = op.call(exchange, body);
            ASSERT_NE(result, nullptr) << op.name << ": " << c.what;
            expectBaseAnswer(*result, c.reference, c.errorCode, c.errorMessage, c.responseTime,
                             name + ": " + c.what);
        }
}
