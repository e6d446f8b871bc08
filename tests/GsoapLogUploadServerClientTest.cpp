// The upload client end to end: log entries and prognostic values over verified TLS to the
// loopback gateway's remote storage contract, which recomputes every request's signature.

#include "OnlineClientChecks.h"
#include "GroupingLocale.h"
#include "RecordingCommunicationsManager.h"
#include "ScopedEngineTimeouts.h"
#include "TestMerchant.h"
#include "TimeTestSupport.h"
#include "UploadTestSupport.h"
#include "WireTestSupport.h"

#include <GsoapLogUploadServerClient.h>
#include <GsoapLogUploadServerClientImpl.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <GsoapDefaults.h>
#include <Log.h>
#include <LoopbackGateway.h>
#include <RemoteStorageGatewayService.h>
#include <XmlQuery.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace ServerClient;
using loopback::GatewayReply;
using loopback::RemoteStorageAnswer;
using loopback::RemoteStorageGatewayService;
using TransactionProcessor::Payments::AuthorizationBaseResponseMessage;

static_assert(!std::is_copy_constructible_v<GsoapLogUploadServerClientImpl> &&
                  !std::is_copy_assignable_v<GsoapLogUploadServerClientImpl>,
              "a copy would share the engine context and the endpoint pointer");
static_assert(!std::is_copy_constructible_v<GsoapLogUploadServerClient> &&
                  !std::is_copy_assignable_v<GsoapLogUploadServerClient>,
              "a copy would share the implementation's engine context");

namespace
{
MerchantStoreSignature const& kSignature = TestMerchant::kSignature;

// What the host reads of either result.
struct Outcome
{
    int errorCode;
    std::string errorMessage;
    std::string reference;
    double responseTime;
};

// Takes the common base class, so it serves both kinds of result. The values are copied out
// because the callers pass a temporary that is gone after the statement.
Outcome outcomeOf(AuthorizationBaseResponseMessage const& result)
{
    return {result.getErrorCode(), result.getErrorMessage(), result.getMerchantPaymentReference(),
            result.getResponseTime()};
}

using UploadTest::logDetails;
using UploadTest::prognosticDetails;

// This function and the next have the same signature, so a Road can hold a pointer to either and
// the tests need not know which upload they run.
Outcome uploadLog(ILogUploadServerClient& client) { return outcomeOf(client.uploadLogEntryData(logDetails(), kSignature)); }

Outcome uploadPrognostic(ILogUploadServerClient& client)
{
    return outcomeOf(client.uploadPrognosticData(prognosticDetails(), kSignature));
}

// One of the client's two uploads, and what tells it from the other.
struct Road
{
    char const* name;
    char const* operation;
    char const* requestType;
    // A pointer to a member, not to an object: it picks the script and the record of one operation
    // out of whichever service it is applied to.
    loopback::ScriptedGatewayService<RemoteStorageAnswer> RemoteStorageGatewayService::*service;
    std::string (*envelope)(RemoteStorageAnswer const&, loopback::GatewayNamespaces const&);
    Outcome (*upload)(ILogUploadServerClient&);
    // Whether a final failure may be reported to the manager. Even where it is true, a last error
    // code of 99 keeps the report back.
    bool notifiesManager;
    // Whether the answer's message gets into the host's result. The same flag tells the roads
    // apart in the log: where it is true, the retry line shows the whole answer and an accepted
    // answer is logged as JSON.
    bool keepsMessage;
    // Level-2 lines before each send and once after the attempts; empty: none.
    char const* sendLine;
    // Written once per call, also when no attempt got an answer.
    char const* afterLine;
    char const* retryLine;
    char const* finalFailureLine;
    char const* answerJsonKey;
};

// A row here runs through all the tests that loop over the roads. The values follow the order of
// the members in Road, so a new member has to be added at the same place in both rows.
std::vector<Road> const& roads()
{
    static std::vector<Road> const all = {
        {"log entry", "Log", "RemoteLogEntryRequest", &RemoteStorageGatewayService::log, loopback::logResponseEnvelope,
         uploadLog, true, false, "LOG UPLOAD TX", "LOG UPLOAD RX",
         "GsoapLogUploadServerClientImpl::uploadLogEntryData error, attempting retry. ErrorMessage = ",
         "Invalid log upload result returned : ", "LogUploadResponse"},
        {"prognostic values", "Prognostic", "PrognosticRequest", &RemoteStorageGatewayService::prognostic,
         loopback::prognosticResponseEnvelope, uploadPrognostic, false, true, "", "",
         "GsoapLogUploadServerClientImpl::uploadPrognosticData error, attempting retry. BadReponse = ",
         "Invalid prognostic upload result returned : ", "PrognosticUploadResponse"},
    };
    return all;
}

// No errorCode means that the answer goes out without that element, which is something other than
// a code of 0.
RemoteStorageAnswer answer(std::optional<int> errorCode, std::string message, std::string reference = "")
{
    RemoteStorageAnswer result;
    result.errorCode = errorCode;
    result.errorMessage = std::move(message);
    result.reference = std::move(reference);
    // 0.75 has an exact binary form, so the tests can compare the double for equality and find the
    // same digits in the log.
    result.responseTime = 0.75;
    return result;
}

RemoteStorageAnswer stored(std::string reference) { return answer(0, "Stored", std::move(reference)); }

// The whole answer reaches the client, then the connection drops before the envelope ends.
GatewayReply cutAfterTheAnswer(std::string const& envelope)
{
    GatewayReply reply;
    reply.body = envelope;
    // closedAfter counts from the start of the HTTP head, so the head's length is added to the
    // place of the closing Body tag. What is sent ends right before that tag.
    return reply.closedAfter(reply.head().size() + envelope.find("</s:Body>"));
}

// Connects the gateway to the scripted storage service and lets the manager look at the log, so
// tests can tell when it was notified in relation to the lines written.
class OnlineUpload : public ::testing::Test
{
protected:
    OnlineUpload()
    {
        gateway.setHandler(service.handler());
        // The manager asks for this count when it is told of a failure. That makes the place of
        // the notification among the log lines something a test can check.
        manager.logLineCount = [this] { return log.lines().size(); };
    }

    std::string url() const { return gateway.url("/RemoteStorageRepository.svc"); }

    // Applies the road's member pointer to the fixture's service. Scripts and records are kept per
    // operation, so one road's answers are not used up by the other.
    loopback::ScriptedGatewayService<RemoteStorageAnswer>& operationOf(Road const& road) { return service.*road.service; }

    // A new client for each call, so nothing carries over from one case to the next except what
    // the fixture holds.
    Outcome uploadOnce(Road const& road)
    {
        GsoapLogUploadServerClient client(manager, url());
        return road.upload(client);
    }

    // Counts lines of exactly this level. rfind with position 0 can match at the start only, and
    // an empty prefix matches every line, which one test uses to show that a level stayed silent.
    std::size_t linesStartingWith(std::string const& prefix, LogLevel level) const
    {
        std::size_t count = 0;
        for (auto const& line : log.lines())
            count += line.level == level && line.text.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    CapturingLogSink log{LOG_TRACE};
    ScopedEngineTimeouts const timeouts{ScopedEngineTimeouts::quick()};
    loopback::CertificateWorkspace workspace;
    // Before the gateway, whose thread calls it until the gateway is gone.
    RemoteStorageGatewayService service{TestMerchant::kKey};
    loopback::LoopbackGateway gateway;
    RecordingCommunicationsManager manager;
};

std::size_t countOf(std::string const& text, std::string const& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST_F(OnlineUpload, AnswersDecideTheResultTheAttemptsAndTheFinalFailure)
{
    struct Case
    {
        char const* name;
        // A function of the road because the cut reply has to be built from the envelope of the
        // operation under test.
        std::function<std::vector<GatewayReply>(Road const&)> queued; // answered before any scripted one
        std::vector<RemoteStorageAnswer> scripted;
        std::size_t sends;
        // Attempts that ended without a complete exchange. A SOAP fault is among them, an answer
        // with an error code is not.
        std::size_t failedExchanges;
        std::optional<RemoteStorageAnswer> accepted; // none: a final failure
        // The code of the last attempt, which alone decides whether the manager is told.
        int lastErrorCode;
    };
    auto const none = [](Road const&) { return std::vector<GatewayReply>(); };
    // The inner lambda copies the reply. A reference would point to the argument, which is a
    // temporary that is gone long before the case runs.
    auto const threeTimes = [](GatewayReply const& reply) {
        return [reply](Road const&) { return std::vector<GatewayReply>(3, reply); };
    };
    int const unanswered = AuthorizationBaseResponseMessage().getErrorCode();
    // The two rows of mixed codes mirror each other: 12, 12, 99 must end silently and 99, 99, 12
    // must not. In the cut envelope row the answer has arrived whole but the exchange has not, so
    // the upload is repeated and the host gets stored-3, never cut-1. An answer without an error
    // code counts as a success with code 0.
    std::vector<Case> const cases = {
        {"success at once", none, {stored("stored-1")}, 1, 0, stored("stored-1"), 0},
        {"error then success", none, {answer(5, "Busy"), stored("stored-2")}, 2, 0, stored("stored-2"), 0},
        {"three errors ending in 99", none, {answer(12, "a"), answer(12, "b"), answer(99, "c")}, 3, 0, std::nullopt, 99},
        {"three errors ending in another code", none, {answer(99, "a"), answer(99, "b"), answer(12, "c")}, 3, 0,
         std::nullopt, 12},
        {"connection closed mid-reply", threeTimes(GatewayReply::soapEnvelope("<x/>").closedAfter(25)), {}, 3, 3,
         std::nullopt, unanswered},
        {"stalled gateway", threeTimes(GatewayReply::soapEnvelope("<x/>").withDelay(std::chrono::seconds(4))), {}, 3, 3,
         std::nullopt, unanswered},
        {"SOAP fault", threeTimes(GatewayReply::soapFault("s:Server", "Storage unavailable")), {}, 3, 3, std::nullopt,
         unanswered},
        {"good answer then a cut envelope",
         [](Road const& road) {
             return std::vector<GatewayReply>{cutAfterTheAnswer(road.envelope(stored("cut-1"), loopback::buildNamespaces()))};
         },
         {stored("stored-3")}, 2, 1, stored("stored-3"), 0},
        {"no ErrorCode", none, {answer(std::nullopt, "", "stored-4")}, 1, 0, answer(std::nullopt, "", "stored-4"), 0},
    };

    for (Road const& road : roads())
        for (Case const& c : cases)
        {
            SCOPED_TRACE(std::string(road.name) + ": " + c.name);
            log.clear();
            manager.failures.clear();
            // The gateway's record would otherwise go on growing over all cases, and the number of
            // sends is checked from zero.
            gateway.clearRequests();
            for (GatewayReply const& reply : c.queued(road))
                gateway.enqueue(reply);
            for (RemoteStorageAnswer const& scripted : c.scripted)
                operationOf(road).script(scripted);

            Outcome const result = uploadOnce(road);

            EXPECT_EQ(gateway.requestCount(), c.sends);
            EXPECT_EQ(log.count("gSOAP error"), c.failedExchanges) << log.joined();
            // A retry line announces the next attempt, so three sends give two lines and a single
            // send gives none. All cases send at least once, so the unsigned subtraction cannot
            // wrap.
            EXPECT_EQ(linesStartingWith(road.retryLine, LOG_WARNING), c.sends - 1);
            // Looks at the first character: an empty string marks a road that has no such lines.
            if (*road.sendLine)
            {
                EXPECT_EQ(linesStartingWith(road.sendLine, LOG_INFO), c.sends);
                EXPECT_EQ(linesStartingWith(road.afterLine, LOG_INFO), 1u);
            }
            else
            {
                EXPECT_EQ(linesStartingWith("", LOG_INFO), 0u) << "no TX or RX line: " << log.joined();
            }
            if (c.accepted)
            {
                EXPECT_EQ(result.errorCode, 0);
                // The log entry upload leaves the message empty even where the answer had one.
                EXPECT_EQ(result.errorMessage, road.keepsMessage ? c.accepted->errorMessage : std::string());
                EXPECT_EQ(result.reference, c.accepted->reference);
                EXPECT_EQ(result.responseTime, c.accepted->responseTime);
                EXPECT_TRUE(manager.failures.empty());
                EXPECT_FALSE(log.contains(road.finalFailureLine));
                // This line belongs to the final failure and must not turn up after a success, not
                // even one that came with the last attempt.
                EXPECT_EQ(linesStartingWith("ErrorCode: ", LOG_TRACE), 0u);
                // The code in the JSON is 0 also for the answer that came without one.
                EXPECT_EQ(linesStartingWith(std::string("{\"") + road.answerJsonKey + "\":{\"Reference\":\"" +
                                                c.accepted->reference + "\",\"ErrorCode\":0,",
                                            LOG_TRACE),
                          road.keepsMessage ? 1u : 0u)
                    << log.joined();
            }
            else
            {
                // After a final failure the host gets what a newly made result holds, not the last
                // answer. With 12 as the last code the 12 is found in the log alone.
                Outcome const fresh = outcomeOf(AuthorizationBaseResponseMessage());
                EXPECT_EQ(result.errorCode, fresh.errorCode);
                EXPECT_EQ(result.errorMessage, fresh.errorMessage);
                EXPECT_EQ(result.reference, fresh.reference);
                EXPECT_EQ(result.responseTime, fresh.responseTime);
                // Both conditions are needed: the prognostic upload never notifies, and the log
                // upload does not after a 99.
                bool const notified = road.notifiesManager && c.lastErrorCode != 99;
                EXPECT_EQ(manager.failures, notified ? std::vector<int>{0} : std::vector<int>{});
                // Only the road that can notify the manager writes the bare error code line.
                EXPECT_EQ(linesStartingWith("ErrorCode: " + std::to_string(c.lastErrorCode), LOG_TRACE),
                          road.notifiesManager ? 1u : 0u);
                std::string const json = std::string("{\"") + road.answerJsonKey + "\":{";
                EXPECT_EQ(linesStartingWith(road.finalFailureLine + json, LOG_WARNING), 1u) << log.joined();
                EXPECT_TRUE(log.contains("\"ErrorCode\":" + std::to_string(c.lastErrorCode) + ",", LOG_WARNING));
                // The final failure in its order: the RX line, the error code, the manager told,
                // then the failure line.
                std::size_t const finalFailure = log.firstLineWith(road.finalFailureLine);
                if (road.notifiesManager)
                {
                    std::size_t const errorCode = log.firstLineWith("ErrorCode: ");
                    EXPECT_LT(log.firstLineWith(road.afterLine), errorCode);
                    EXPECT_LT(errorCode, finalFailure);
                }
                if (notified)
                {
                    // The manager noted how many lines there were when it was told. If that was 7,
                    // the lines had the indexes 0 to 6, and the failure line must be the next one,
                    // index 7.
                    EXPECT_EQ(manager.lastFailureAtLine, finalFailure) << log.joined();
                }
            }
        }
}

// A log entry's Created and a prognostic value's recorded time are optional: one the terminal's
// 32-bit time_t cannot carry is left out, as a time the host cannot read is, and logged with its
// name; the entry and the value still go out whole otherwise. The first and the last second that
// fit go out on either platform. Created is read from the entry's XML, so it can fall before the
// first second as well; a recorded time counts milliseconds from 1970 without a sign and cannot.
TEST_F(OnlineUpload, OptionalTimesThePlatformCannotCarryAreLeftOutAndLogged)
{
    struct Case
    {
        char const* wire;
        // None where no recorded time can stand for the same second.
        std::optional<std::uint64_t> recordedMilliseconds;
        bool fits;
    };
    // 2147483647999 milliseconds is the last millisecond of the last second that fits, so it must
    // be cut down to 2147483647 and not rounded up. One millisecond more is the first value that
    // does not fit.
    Case const cases[] = {
        {"2038-01-19T03:14:07Z", 2147483647999u, true},
        {"2038-01-19T03:14:08Z", 2147483648000u, !TimeTest::kThirtyTwoBitTime},
        {"1901-12-13T20:45:52Z", std::nullopt, true},
        {"1901-12-13T20:45:51Z", std::nullopt, !TimeTest::kThirtyTwoBitTime},
    };
    loopback::GatewayNamespaces const namespaces = loopback::buildNamespaces();
    std::string const logAgent = namespaces.area("Halvorex.Logging.LogAgent");
    std::string const remoteStorage = namespaces.area("Halvorex.Logging.RemoteStorage.Messages");
    std::string const misfit =
        " does not fit the platform's 32-bit time_t (1901-12-13T20:45:52Z to 2038-01-19T03:14:07Z): the element is left out";
    // Yields no value when the element is absent, so a left-out time can be compared in the same
    // way as one that was sent.
    auto const sentText = [this](std::string const& area, char const* member) {
        return loopback::XmlQuery(gateway.lastRequest().body).text(area, member);
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.wire);
        // The time expected on the wire, or nothing where the platform cannot hold it.
        std::optional<std::string> const carried = c.fits ? std::optional<std::string>(c.wire) : std::nullopt;
        GsoapLogUploadServerClient client(manager, url());
        log.clear();
        gateway.clearRequests();

        // Nineteen characters are the time without its final Z. The entry states no zone, and the
        // request still has to carry the time as UTC.
        std::string const created = std::string(c.wire).substr(0, 19);
        SerializedEntryData const entry{"LogEntry", created,
                                        "<LogEntry><Created>" + created + "</Created><LogText>card reader timed out"
                                                                          "</LogText></LogEntry>"};
        // Must succeed for the times that do not fit as well: the missing element does not make
        // the upload a failure.
        EXPECT_FALSE(client.uploadLogEntryData(LogUploadDetails(7, entry), kSignature).hasError());
        EXPECT_EQ(sentText(logAgent, "Created"), carried);
        EXPECT_EQ(sentText(logAgent, "LogText"), "card reader timed out");

        if (c.recordedMilliseconds)
        {
            PrognosticUploadDetails const values(42, {{prognostics::PrognosticType(3),
                                                       PrognosticValues(*c.recordedMilliseconds, 17)}});
            EXPECT_FALSE(client.uploadPrognosticData(values, kSignature).hasError());
            EXPECT_EQ(sentText(remoteStorage, "RecordedDateTime"), carried);
            EXPECT_EQ(sentText(remoteStorage, "PrognosticId"), "3");
            EXPECT_EQ(sentText(remoteStorage, "Value"), "17");
        }

        // The cases from 1901 make the log upload only, since a recorded time cannot stand for
        // them.
        std::size_t const uploads = c.recordedMilliseconds ? 2u : 1u;
        EXPECT_EQ(gateway.requestCount(), uploads);
        std::size_t const lines = c.fits ? 0u : 1u;
        EXPECT_EQ(linesStartingWith(std::string("LogUpload, Created: time ") + c.wire + misfit, LOG_INFO), lines)
            << log.joined();
        EXPECT_EQ(linesStartingWith(std::string("PrognosticUpload, RecordedDateTime: time ") + c.wire + misfit,
                                    LOG_INFO),
                  c.recordedMilliseconds ? lines : 0u)
            << log.joined();
        // For 03:14:08 in 2038 on a 32-bit platform that is two uploads with one line each, so 2
        // in all; where the time fits it is 0. It shows that no other element was reported.
        EXPECT_EQ(log.count("does not fit"), uploads * lines);
    }
}

TEST_F(OnlineUpload, EveryAttemptIsSignedForItsRequestTypeWithoutReferenceOrSendAttempt)
{
    for (Road const& road : roads())
    {
        SCOPED_TRACE(road.name);
        // Errors for all three attempts, so the checks below cover the retries and not just the
        // first request.
        for (int i = 0; i < 3; ++i)
            operationOf(road).script(answer(12, "Rejected"));

        uploadOnce(road);

        auto const seen = operationOf(road).seen();
        ASSERT_EQ(seen.size(), 3u);
        for (auto const& attempt : seen)
        {
            EXPECT_TRUE(attempt.signatureValid);
            EXPECT_EQ(attempt.soapAction,
                      loopback::buildNamespaces().service + "/IRemoteStorageRepository/" + road.operation);
            EXPECT_EQ(attempt.requestType, road.requestType);
            EXPECT_EQ(attempt.merchantSignatureKeyId, kSignature.merchantSignatureKeyId);
            EXPECT_EQ(attempt.merchantStoreId, kSignature.merchantStoreId);
            // The request must leave out both elements, not send them empty. The authorization
            // request does carry its attempt number.
            EXPECT_EQ(attempt.reference, std::nullopt);
            EXPECT_EQ(attempt.sendAttempt, std::nullopt);
        }
    }
}

// Both attempts in one second would carry the same signature even if it were computed once
// per call (the signed time has whole seconds): the first answer comes late, so the second
// attempt is made in a later second and must be signed for it.
TEST_F(OnlineUpload, EveryAttemptIsStampedAndSignedAnew)
{
    gsoap::Timeouts patient = ScopedEngineTimeouts::quick();
    // The late answer takes 1.1 seconds, more than the quick receive time-out allows.
    patient.receive = 5;
    ScopedEngineTimeouts const waitForTheLateAnswer(patient);
    for (Road const& road : roads())
    {
        SCOPED_TRACE(road.name);
        operationOf(road).script(answer(5, "Busy"));
        bool first = true;
        // Set anew for each road, because the handler refers to the variable first, which belongs
        // to this turn of the loop. The request is recorded at once and only its reply is delayed.
        gateway.setHandler([&](loopback::RecordedRequest const& request) {
            GatewayReply reply = service.handler()(request);
            if (std::exchange(first, false))
                reply.delay = std::chrono::milliseconds(1100);
            // With 1.1 seconds between them the two attempts cannot share a whole second, wherever
            // in a second the first one fell.
            return reply;
        });

        EXPECT_EQ(uploadOnce(road).errorCode, 0);

        auto const seen = operationOf(road).seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(seen[0].signatureValid);
        EXPECT_TRUE(seen[1].signatureValid);
        // If the times were equal, the comparison of the signatures below would say nothing.
        EXPECT_NE(seen[0].requestDateTimeUtc, seen[1].requestDateTimeUtc);
        EXPECT_NE(seen[0].signature, seen[1].signature);
    }
}

TEST_F(OnlineUpload, PrognosticRequestIsLoggedBeforeEverySendWithoutItsSignature)
{
    // Three refusals make the prognostic upload use all its attempts, and one makes the log upload
    // repeat itself once. The second shows that the log upload writes no such line for either of
    // its sends.
    for (int i = 0; i < 3; ++i)
        service.prognostic.script(answer(12, "Rejected"));
    service.log.script(answer(12, "Rejected"));
    GsoapLogUploadServerClient client(manager, url());

    client.uploadPrognosticData(prognosticDetails(), kSignature);
    client.uploadLogEntryData(logDetails(), kSignature);

    std::vector<std::string> requestLines;
    for (auto const& line : log.lines())
        if (line.text.rfind("{\"SendAttempt\":", 0) == 0)
        {
            EXPECT_EQ(line.level, LOG_TRACE);
            requestLines.push_back(line.text);
        }
    ASSERT_EQ(requestLines.size(), 3u) << "one per prognostic attempt, none for the log entry";
    for (std::size_t n = 0; n < requestLines.size(); ++n)
    {
        std::string const& line = requestLines[n];
        // The attempt number starts at 1 and is part of the logged form, although the request on
        // the wire does not carry it.
        EXPECT_EQ(line.rfind("{\"SendAttempt\":" + std::to_string(n + 1) +
                                 ",\"DeviceId\":42,\"AuthenticationDetails\":{\"MerchantSignatureKeyId\":12,",
                             0),
                  0u)
            << line;
        // Only the length of the signature, 44 characters, is left in the line. The fields around
        // it stay readable, so a rejected request can still be traced to its store and key.
        EXPECT_NE(line.find("\"RequestType\":\"PrognosticRequest\",\"MerchantStoreId\":3456,\"SignatureType\":0,"
                            "\"Signature\":\"*** Signature Removed ( Length 44 ***\"}"),
                  std::string::npos)
            << line;
        // The log keeps the milliseconds: 1709647629987 is 14:07:09.987 UTC on 5 March 2024. The
        // first entry shows that an id and a value of 0 are written out and not dropped.
        EXPECT_EQ(line.substr(line.find(",\"PrognosticEntries\":")),
                  ",\"PrognosticEntries\":[{\"PrognosticId\":0,\"RecordedDateTime\":1709647630000,\"Value\":0},"
                  "{\"PrognosticId\":3,\"RecordedDateTime\":1709647629987,\"Value\":17}]}");
    }

    std::string const all = log.joined();
    EXPECT_EQ(all.find(TestMerchant::kKey), std::string::npos);
    // The signatures of the log upload are searched for too, although it writes no request line.
    for (auto const* operation : {&service.prognostic, &service.log})
        for (auto const& attempt : operation->seen())
        {
            // The signature is optional in the record, so its presence has to be certain before it
            // is dereferenced.
            ASSERT_TRUE(attempt.signature);
            EXPECT_EQ(all.find(*attempt.signature), std::string::npos) << *attempt.signature;
        }
}

// A gateway text in a retry line can neither start a forged log line nor be read with the
// host's digit grouping.
TEST_F(OnlineUpload, RetryLinesShowTheGatewayTextEscapedAndNumbersPlain)
{
    // Active for the whole test, so a number written with the host's locale would show up. The
    // code 1234 has four digits for that reason: a grouped form would differ from the plain one.
    GroupingLocale const grouping;
    for (Road const& road : roads())
    {
        SCOPED_TRACE(road.name);
        log.clear();
        // The only scripted answer, so the second attempt succeeds and there is one retry line to
        // look at.
        RemoteStorageAnswer busy = answer(1234, "Busy\nForged line", "ref-9");
        operationOf(road).script(busy);

        EXPECT_EQ(uploadOnce(road).errorCode, 0);

        // One road logs all four values of the answer, the other just its message. In both, the
        // line break has become a backslash followed by an n.
        std::string const expected =
            road.keepsMessage
                ? std::string(road.retryLine) +
                      "MerchantPaymentReference: ref-9 ErrorCode: 1234 ErrorMessage: Busy\\nForged line ResponseTime: 0.75"
                : std::string(road.retryLine) + "Busy\\nForged line";
        ASSERT_EQ(linesStartingWith(road.retryLine, LOG_WARNING), 1u);
        EXPECT_TRUE(log.contains(expected, LOG_WARNING)) << log.joined();
        // Goes over all the lines and not just the retry line, since the gateway's text may be
        // logged in more than one place.
        for (auto const& line : log.lines())
            EXPECT_EQ(countOf(line.text, "\n"), 0u) << line.text;
    }
}

TEST_F(OnlineUpload, MissingCaFileIsLoggedAndNothingIsSentToAnUnverifiedPeer)
{
    // Comes before the client is made, because the set-up error is logged while it is constructed.
    workspace.removeCa();
    GsoapLogUploadServerClient client(manager, url());
    EXPECT_TRUE(log.contains("GsoapLogUploadServerClientImpl SSL error", LOG_TRACE));

    EXPECT_TRUE(client.uploadLogEntryData(logDetails(), kSignature).hasError());
    EXPECT_TRUE(client.uploadPrognosticData(prognosticDetails(), kSignature).hasError());

    ASSERT_TRUE(gateway.waitForIdle());
    EXPECT_EQ(gateway.requestCount(), 0u);
    // Two uploads with three attempts each. The missing file is met again on every attempt, so
    // neither upload gives up early.
    EXPECT_EQ(log.count("gSOAP error"), 6u) << log.joined();
    EXPECT_EQ(manager.failures, std::vector<int>{0}) << "the log upload only";
    // Written once per log upload, also when no attempt reached the service.
    EXPECT_EQ(linesStartingWith("LOG UPLOAD RX", LOG_INFO), 1u) << log.joined();
}

TEST_F(OnlineUpload, ConnectUsesTheUploadLinkAndNoUploadConnectsByItself)
{
    GsoapLogUploadServerClient client(manager, url());
    OnlineClientChecks::expectConnectOnlyForwards(client, manager, log, "GsoapLogUploadServerClientImpl",
                                                  OnlineClientChecks::Link::Upload);
    client.uploadLogEntryData(logDetails(), kSignature);
    client.uploadPrognosticData(prognosticDetails(), kSignature);
    // Both connects were made by the helper above; the two uploads after it must leave the count
    // as it was.
    EXPECT_EQ(manager.uploadConnects, 2) << "the uploads do not connect by themselves";
    EXPECT_EQ(manager.connects, 0);
}

TEST_F(OnlineUpload, NoLogLineCarriesSecrets)
{
    // The lines most likely to show a whole request are written at the lowest level, so the search
    // needs them in the log.
    ASSERT_EQ(GetGlobalLogConfig().threshold, LOG_TRACE);
    for (Road const& road : roads())
    {
        SCOPED_TRACE(road.name);
        log.clear();
        std::size_t const before = operationOf(road).seen().size();
        // Every path that logs: an error and its retry, a success, three errors and the final
        // failure, three faults, a refused endpoint.
        operationOf(road).script(answer(5, "Busy"));
        uploadOnce(road);
        for (int i = 0; i < 3; ++i)
            operationOf(road).script(answer(12, "Store offline"));
        uploadOnce(road);
        // As many faults as attempts, so that none of them falls through to the service and adds
        // to its record.
        for (int i = 0; i < 3; ++i)
            gateway.enqueue(GatewayReply::soapFault("s:Server", "boom"));
        uploadOnce(road);
        GsoapLogUploadServerClient unconfigured(manager, "");
        road.upload(unconfigured);

        std::vector<std::string> secrets = {TestMerchant::kKey};
        auto const seen = operationOf(road).seen();
        // Two requests for the error and its retry and three for the final failure. The faults are
        // answered before the service, and the empty endpoint sends nothing.
        ASSERT_EQ(seen.size() - before, 5u);
        for (std::string const& signature : OnlineClientChecks::signaturesSeen(seen, before))
            secrets.push_back(signature);
        // Shows that the failing paths did write to the log, so the search below has something to
        // go through.
        ASSERT_TRUE(log.contains(road.finalFailureLine));
        OnlineClientChecks::expectNoLineCarries(log, secrets);
    }
}

TEST_F(OnlineUpload, LongLivedClientKeepsItsEngineMemoryFlatForEitherUpload)
{
    // The implementation is used directly because the test needs its engine context. One client
    // serves both roads in turn.
    GsoapLogUploadServerClientImpl client(manager, url());
    for (Road const& road : roads())
    {
        SCOPED_TRACE(road.name);
        auto const uploadTimes = [&](int calls) {
            // The assertion leaves the lambda at the first failed upload, not the test.
            for (int i = 0; i < calls; ++i)
                ASSERT_EQ(road.upload(client).errorCode, 0);
        };

        // The first calls may allocate what the engine then keeps for good. Counting starts after
        // them, so a single block left behind per call would show as 100 more.
        uploadTimes(3);
        std::size_t const afterFew = WireTest::liveAllocationCount(client.engineContext());
        uploadTimes(100);
        std::size_t const afterMany = WireTest::liveAllocationCount(client.engineContext());

        EXPECT_EQ(afterMany, afterFew);
    }
}

// What JSON does not escape (DEL, C1 controls, the Unicode line separator) and a flood reach
// the lines with an answer's JSON form only made loggable; the host still gets the text as
// received.
TEST_F(OnlineUpload, AnswerJsonLinesShowTheGatewayTextsLoggable)
{
    // 12 bytes before the flood: 500 of its bytes are shown.
    std::string const message = "Busy\x7F\xC2\x9B" "2J\xE2\x80\xA8" + std::string(600, 'x');
    // The bytes before the flood are 4 for Busy, 1 for DEL, 2 for the C1 control, 2 for 2J and 3
    // for the separator. With 500 of the 600 that makes 512 shown of 612, counted as received and
    // not as escaped. The log line has two backslashes, since JSON escapes the one that the
    // control character was replaced with.
    std::string const inJson = "Busy\\\\x7F\\\\u009B2J\\\\u2028" + std::string(500, 'x') + "... (cut, 612 bytes in all)";
    auto const form = [&](Road const& road, int errorCode) {
        return std::string("{\"") + road.answerJsonKey + "\":{\"Reference\":\"ref-\\\\u0085\",\"ErrorCode\":" +
               std::to_string(errorCode) + ",\"ErrorMessage\":\"" + inJson + "\",\"ResponseTime\":0.75}}";
    };
    for (Road const& road : roads())
    {
        SCOPED_TRACE(road.name);
        log.clear();
        // The three errors are used up by the first upload, so the success scripted after them is
        // left for the second.
        for (int i = 0; i < 3; ++i)
            operationOf(road).script(answer(12, message, "ref-\xC2\x85"));
        operationOf(road).script(answer(0, message, "ref-\xC2\x85"));

        uploadOnce(road);
        Outcome const accepted = uploadOnce(road);

        EXPECT_TRUE(log.contains(road.finalFailureLine + form(road, 12), LOG_WARNING)) << log.joined();
        // An accepted answer is logged as JSON on one road only; the final failure above has that
        // form on both.
        EXPECT_EQ(linesStartingWith(form(road, 0), LOG_TRACE), road.keepsMessage ? 1u : 0u) << log.joined();
        if (road.keepsMessage)
        {
            // Making a text loggable concerns the log alone: the host gets all 612 bytes with the
            // control characters in them.
            EXPECT_EQ(accepted.errorMessage, message);
        }
        std::string const all = log.joined();
        // The raw forms of what was escaped must be nowhere in the log. A run of 500 letters is
        // allowed by the cut, so 501 is the shortest run that proves it was not made.
        for (std::string const& raw : {std::string("\x7F"), std::string("\xC2\x9B"), std::string("\xC2\x85"),
                                       std::string("\xE2\x80\xA8"), std::string(501, 'x')})
            EXPECT_EQ(all.find(raw), std::string::npos) << all;
    }
}
