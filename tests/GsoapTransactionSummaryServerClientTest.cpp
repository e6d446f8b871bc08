// The online transaction summary client end to end: the host's records go over verified TLS to
// the loopback gateway, which checks every attempt's signature, and the answers come back as
// the host's result.

#include "OnlineClientChecks.h"
#include "RecordingCommunicationsManager.h"
#include "ScopedEngineTimeouts.h"
#include "TestMerchant.h"
#include "TimeTestSupport.h"
#include "TransactionSummaryTestRecords.h"
#include "WireTestSupport.h"

#include <GsoapTransactionSummaryServerClient.h>
#include <GsoapTransactionSummaryServerClientImpl.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <Log.h>
#include <LoopbackGateway.h>
#include <SummaryGatewayService.h>
#include <XmlQuery.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace ServerClient;
using loopback::GatewayReply;
using loopback::LoopbackGateway;
using loopback::SummaryAnswer;
using loopback::SummaryGatewayService;

// Checked while compiling, so a change that makes either class copyable stops the build before any
// test runs.
static_assert(!std::is_copy_constructible_v<GsoapTransactionSummaryServerClientImpl> &&
                  !std::is_copy_assignable_v<GsoapTransactionSummaryServerClientImpl>,
              "a copy would share the proxy's engine context and the endpoint pointer");
static_assert(!std::is_copy_constructible_v<GsoapTransactionSummaryServerClient> &&
                  !std::is_copy_assignable_v<GsoapTransactionSummaryServerClient>,
              "a copy would share the implementation's engine context");

namespace
{
// Both names are references to the TestMerchant objects, so the key the service verifies with and
// the signature the client is given come from one place.
std::string const& kMerchantKey = TestMerchant::kKey;
MerchantStoreSignature const& kSignature = TestMerchant::kSignature;

// Only the start of the line: the tests append the gateway's message to it when they look for one
// particular retry.
std::string const kRetryLine =
    "GsoapTransactionSummaryServerClient::submitTransactionSummary error, attempting retry. ErrorMessage = ";
std::string const kFinalFailureLine = "Invalid transaction summary result returned : ";

// How the gateway's reply to one attempt travels back.
enum class Delivery
{
    AsAnswered,
    ClosedMidReply,  // the connection drops inside the HTTP head
    Stalled,         // nothing comes back within the receive time-out
    Fault,           // a SOAP fault instead of the answer
    CutBeforeTheEnd, // the whole answer, then the connection drops before the envelope ends
};

// Turns the complete reply into what the client receives. The service has already recorded the
// request and made its answer by then, so even a Fault, which throws the reply away, leaves its
// request in service.seen().
GatewayReply delivered(GatewayReply reply, Delivery delivery)
{
    switch (delivery)
    {
    case Delivery::AsAnswered: return reply;
    // A status line such as "HTTP/1.1 200 OK" with its line end takes 17 bytes, so after 25 bytes
    // the client is still reading headers and has no body at all.
    case Delivery::ClosedMidReply: return reply.closedAfter(25);
    // This counts as a stall only while the engine's receive time-out, shortened by the fixture's
    // timeouts member, stays below four seconds; with a longer one the answer would arrive and the
    // attempt would succeed.
    case Delivery::Stalled: return reply.withDelay(std::chrono::seconds(4));
    case Delivery::Fault: return GatewayReply::soapFault("s:Server", "Summary store unavailable");
    // The length is that of the serialized reply, HTTP head included, because closedAfter counts
    // from the first byte sent. Every element of the answer has arrived by then; only the last
    // three bytes are withheld.
    case Delivery::CutBeforeTheEnd: return reply.closedAfter(reply.serialized().size() - 3);
    }
    // Reached only by a value outside the enumerators; it gives every path a return value.
    return reply;
}

// An empty errorCode stands for an answer that carries no code. The response times used here
// (0.125, 0.25, 0.5) are exact in binary, so the tests can compare them with plain equality and
// find them unrounded in the JSON text.
SummaryAnswer answered(std::optional<int> errorCode, std::string errorMessage = std::string(),
                       std::string reference = std::string(), double responseTime = 0.125)
{
    SummaryAnswer answer;
    answer.errorCode = errorCode;
    answer.errorMessage = std::move(errorMessage);
    answer.reference = std::move(reference);
    answer.responseTime = responseTime;
    return answer;
}

// Puts a client, a TLS gateway and a signature-checking service in one process. Each request takes
// one scripted answer and one scripted delivery; a test that scripts nothing gets the service's
// own answer, delivered whole, and relies on it being a success.
class OnlineTransactionSummary : public ::testing::Test
{
protected:
    // The handler and the counter capture this and use members declared further down, which is
    // sound because the constructor's body runs after all members are built.
    OnlineTransactionSummary() : service(kMerchantKey)
    {
        // Lets the manager note how long the log was when a failure was reported, which later
        // places that report between two log lines.
        manager.logLineCount = [this] { return log.lines().size(); };
        // Every request reaches the service, which checks and records it; the reply then
        // travels as scripted.
        gateway.setHandler([this](loopback::RecordedRequest const& request) {
            GatewayReply reply = service.answer(request);
            // The lock covers the deliveries queue, which script() fills and this handler drains;
            // the service is called before it is taken.
            std::lock_guard<std::mutex> const lock(mutex);
            if (deliveries.empty())
                return reply;
            Delivery const delivery = deliveries.front();
            // One delivery is used up per request, not per submission, so a submission that makes
            // three attempts needs three entries.
            deliveries.pop_front();
            return delivered(std::move(reply), delivery);
        });
    }

    // Answers and deliveries wait in two separate queues. Adding to both here keeps the nth answer
    // paired with the nth delivery.
    void script(SummaryAnswer const& answer, Delivery delivery)
    {
        service.script(answer);
        std::lock_guard<std::mutex> const lock(mutex);
        deliveries.push_back(delivery);
    }

    std::string url() const { return gateway.url("/TransactionSummaryService.svc"); }

    // Takes the interface, so the same call serves the outer client and the implementation class
    // that the memory test drives directly.
    TransactionSummarySubmissionResponse submitWith(ITransactionSummaryServerClient& client)
    {
        return client.submitTransactionSummary(records.summary, records.references(), records.receipts, kSignature);
    }

    // A new client for each call, so nothing a client holds can carry over from one table row to
    // the next.
    TransactionSummarySubmissionResponse submitOnce()
    {
        GsoapTransactionSummaryServerClient client(manager, url());
        return submitWith(client);
    }

    // Captures from the most verbose level, which the entry trace and the search for secrets both
    // depend on.
    CapturingLogSink log{LOG_TRACE};
    ScopedEngineTimeouts const timeouts{ScopedEngineTimeouts::quick()};
    loopback::CertificateWorkspace workspace;
    LoopbackGateway gateway;
    SummaryGatewayService service;
    RecordingCommunicationsManager manager;
    TransactionSummaryTestRecords::Records records = TransactionSummaryTestRecords::sampleRecords();
    std::mutex mutex;
    std::deque<Delivery> deliveries;
};

// Counts lines rather than occurrences, and only those at exactly this level: a more severe line
// with the same text does not count.
std::size_t countAtLevel(CapturingLogSink const& log, std::string const& text, LogLevel level)
{
    std::size_t count = 0;
    for (auto const& line : log.lines())
        if (line.level == level && line.text.find(text) != std::string::npos)
            ++count;
    return count;
}

} // namespace

TEST_F(OnlineTransactionSummary, AttemptsUntilAnAnswerSucceedsOrThreeWereMade)
{
    struct Attempt
    {
        SummaryAnswer answer;
        // A row that gives only an answer has it delivered whole.
        Delivery delivery = Delivery::AsAnswered;
    };
    struct Case
    {
        char const* what;
        std::vector<Attempt> attempts; // one per send
        bool succeeds;                 // from the last attempt's answer
        // The arguments the manager must have received, in order; empty means it must not be told
        // at all.
        std::vector<int> notifications;
        // One per attempt that ended without a readable answer. An answer carrying an error code
        // adds none, since the exchange itself worked.
        std::size_t gsoapErrors;
        // Empty means unchecked. The row with a line break expects the visible characters \r\n, so
        // a gateway's text cannot spill over into a second log line.
        std::string retryMessage; // as the retry line shows it, when checked
        std::string lastAnswer;   // the JSON form the final-failure line shows
    };
    // What the client holds when no answer could be read: the host's default response.
    std::string const unanswered =
        R"({"TransactionSummaryResponse":{"Reference":"","ErrorCode":-1,"ErrorMessage":"","ResponseTime":0.0}})";
    // Only the last code decides whether the manager is told: 5, 12, 99 stays silent, while 99,
    // 99, 12 reports once. The report carries 0, not the gateway's code. In the cut row the
    // content of TS-CUT is complete, yet the attempt counts as failed and the result must come
    // from TS-82.
    std::vector<Case> const cases = {
        {"accepted at once, with a message", {{answered(0, "Summary stored", "TS-77", 0.25)}}, true, {}, 0, "", ""},
        {"accepted at once, without a message", {{answered(0, "", "TS-78")}}, true, {}, 0, "", ""},
        {"no error code counts as success", {{answered(std::nullopt, "", "TS-79")}}, true, {}, 0, "", ""},
        {"an error, then success",
         {{answered(5, "Try again\r\nlater")}, {answered(0, "", "TS-80", 0.5)}},
         true,
         {},
         0,
         "Try again\\r\\nlater",
         ""},
        {"three errors, the last 99", {{answered(5, "Busy")}, {answered(12, "Busy")}, {answered(99, "Duplicate", "TS-DUP")}},
         false, {}, 0, "",
         R"({"TransactionSummaryResponse":{"Reference":"TS-DUP","ErrorCode":99,"ErrorMessage":"Duplicate",)"
         R"("ResponseTime":0.125}})"},
        {"three errors, the last another code",
         {{answered(99, "Duplicate")}, {answered(99, "Duplicate")}, {answered(12, "Store offline", "TS-81")}},
         false,
         {0},
         0,
         "",
         R"({"TransactionSummaryResponse":{"Reference":"TS-81","ErrorCode":12,"ErrorMessage":"Store offline",)"
         R"("ResponseTime":0.125}})"},
        {"the connection closes mid-reply",
         {{answered(0), Delivery::ClosedMidReply}, {answered(0), Delivery::ClosedMidReply},
          {answered(0), Delivery::ClosedMidReply}},
         false,
         {0},
         3,
         "",
         unanswered},
        {"the gateway stalls",
         {{answered(0), Delivery::Stalled}, {answered(0), Delivery::Stalled}, {answered(0), Delivery::Stalled}},
         false,
         {0},
         3,
         "",
         unanswered},
        {"SOAP faults",
         {{answered(0), Delivery::Fault}, {answered(0), Delivery::Fault}, {answered(0), Delivery::Fault}},
         false,
         {0},
         3,
         "",
         unanswered},
        {"a good answer cut before the envelope ends, then success",
         {{answered(0, "", "TS-CUT"), Delivery::CutBeforeTheEnd}, {answered(0, "Stored", "TS-82")}},
         true,
         {},
         1,
         "",
         ""},
    };
    std::string const soapAction = loopback::buildNamespaces().service + "/ITransactionSummaryService/Submit";

    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The whole row is queued before the call, because the client makes its retries inside
        // that one call.
        for (Attempt const& attempt : c.attempts)
            script(attempt.answer, attempt.delivery);
        log.clear();
        manager.failures.clear();
        // The log and the manager's list are emptied for each row, but the service's record keeps
        // growing. The first three rows send one request each, so the fourth starts at 3 and owns
        // entries 3 and 4.
        std::size_t const before = service.seen().size();

        TransactionSummarySubmissionResponse const result = submitOnce();

        std::vector<loopback::SignedRequestFacts> const all = service.seen();
        std::vector<loopback::SignedRequestFacts> const seen(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        // Stops the test on a mismatch: the loop below indexes the row's attempts by request, and
        // answers left unused would be served to the next row.
        ASSERT_EQ(seen.size(), c.attempts.size()) << log.joined();
        for (std::size_t i = 0; i < seen.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(seen[i].soapAction, soapAction);
            // The attempt number on the wire starts at 1, so the third send carries 3.
            EXPECT_EQ(seen[i].sendAttempt, static_cast<int>(i) + 1);
            EXPECT_EQ(seen[i].requestType, "TransactionSummaryRequest");
            EXPECT_EQ(seen[i].merchantStoreId, kSignature.merchantStoreId);
            EXPECT_EQ(seen[i].merchantSignatureKeyId, kSignature.merchantSignatureKeyId);
            EXPECT_EQ(seen[i].reference, records.summary.cardAcceptorReference);
            EXPECT_TRUE(seen[i].signatureValid) << "each attempt is signed for its own time stamp";
            // The stalled attempts lie more than a second apart, which the signed time shows.
            if (i > 0 && c.attempts[i - 1].delivery == Delivery::Stalled)
            {
                // Only attempts after a stall are compared, since two sent in quick succession can
                // fall within the same second and then rightly carry equal times.
                EXPECT_NE(seen[i].requestDateTimeUtc, seen[i - 1].requestDateTimeUtc);
                EXPECT_NE(seen[i].signature, seen[i - 1].signature);
            }
        }

        // Each attempt logs its own TX line, but RX appears once per submission, even when no
        // answer could be read. Three attempts give three TX lines, two retry warnings and one RX
        // line.
        EXPECT_EQ(countAtLevel(log, "TRANSACTION SUMMARY TX", LOG_INFO), c.attempts.size());
        EXPECT_EQ(countAtLevel(log, "TRANSACTION SUMMARY RX", LOG_INFO), 1u);
        EXPECT_EQ(countAtLevel(log, kRetryLine, LOG_WARNING), c.attempts.size() - 1) << log.joined();
        if (!c.retryMessage.empty())
        {
            EXPECT_TRUE(log.contains(kRetryLine + c.retryMessage, LOG_WARNING)) << log.joined();
        }
        EXPECT_EQ(log.count("gSOAP error"), c.gsoapErrors) << log.joined();
        EXPECT_EQ(manager.failures, c.notifications);

        Attempt const& last = c.attempts.back();
        if (c.succeeds)
        {
            EXPECT_FALSE(result.hasError());
            // Also holds for the row whose answer has no error code: the host sees 0.
            EXPECT_EQ(result.getErrorCode(), 0);
            EXPECT_EQ(result.getErrorMessage(), last.answer.errorMessage);
            EXPECT_EQ(result.getMerchantPaymentReference(), last.answer.reference);
            EXPECT_EQ(result.getResponseTime(), last.answer.responseTime);
            EXPECT_FALSE(log.contains(kFinalFailureLine));
        }
        else
        {
            // The gateway's last word reaches only the log; the host gets the default result.
            TransactionSummarySubmissionResponse const fresh;
            // Compared with a default-built response instead of a literal, so the test follows
            // whatever default the host's class defines.
            EXPECT_EQ(result.getErrorCode(), fresh.getErrorCode());
            EXPECT_EQ(result.getErrorMessage(), "");
            EXPECT_EQ(result.getMerchantPaymentReference(), "");
            EXPECT_EQ(result.getResponseTime(), 0.0);
            EXPECT_TRUE(log.contains(kFinalFailureLine + c.lastAnswer, LOG_WARNING)) << log.joined();
            // The final failure in its order: the RX line, the manager told (unless the code
            // is 99), then the failure line.
            std::size_t const finalFailure = log.firstLineWith(kFinalFailureLine);
            EXPECT_LT(log.firstLineWith("TRANSACTION SUMMARY RX"), finalFailure);
            if (!c.notifications.empty())
            {
                // The two numbers agree only if the failure line is the very next one logged after
                // the manager was told: with five lines logged at that moment, the failure line
                // must be at index 5.
                EXPECT_EQ(manager.lastFailureAtLine, finalFailure) << log.joined();
            }
        }
    }
}

// Both dates are required members, so a date the terminal's 32-bit time_t cannot carry stops
// the report before anything is sent: the refusal, naming the date, is logged and then reaches
// the host. The last second that fits goes out on either platform.
TEST_F(OnlineTransactionSummary, DatesThePlatformCannotCarryStopTheReportWithALoggedRefusal)
{
    struct Case
    {
        // Serves both as the element name looked up in the sent XML and as the member named in the
        // refusal.
        char const* member;
        std::uint32_t seconds;
        char const* wire;
    };
    // 2147483647 is 2^31 - 1, the largest signed 32-bit value; one second more is the first that
    // cannot be held. Each date is tried on both sides of that edge.
    Case const cases[] = {
        {"TransactionDate", 2147483647u, "2038-01-19T03:14:07Z"},
        {"TransactionDate", 2147483648u, "2038-01-19T03:14:08Z"},
        {"PaymentDate", 2147483647u, "2038-01-19T03:14:07Z"},
        {"PaymentDate", 2147483648u, "2038-01-19T03:14:08Z"},
    };
    std::string const area = loopback::buildNamespaces().area("Halvorex.Reporting.TransactionSummary.Messages");
    for (Case const& c : cases)
    {
        SCOPED_TRACE(std::string(c.member) + " " + c.wire);
        bool const ofPayment = std::string(c.member) == "PaymentDate";
        // Starts from fresh records, so a date set by an earlier row cannot cause this row's
        // refusal.
        records = TransactionSummaryTestRecords::sampleRecords();
        (ofPayment ? records.payments.back().paymentDate : records.summary.transactionDate) = c.seconds;
        log.clear();
        std::size_t const before = service.seen().size();

        // Where time_t is wider than 32 bits, all four rows take this branch and the later second
        // must go out unchanged.
        if (c.seconds <= 2147483647u || !TimeTest::kThirtyTwoBitTime)
        {
            EXPECT_FALSE(submitOnce().hasError());
            ASSERT_EQ(service.seen().size(), before + 1);
            loopback::XmlQuery const sent(gateway.lastRequest().body);
            std::vector<pugi::xml_node> const dates = sent.elements(area, c.member);
            ASSERT_EQ(dates.size(), ofPayment ? records.payments.size() : 1u);
            // The changed payment is the last in the list, so its date is the last one found; the
            // earlier payments keep their sample dates.
            EXPECT_STREQ(dates.back().child_value(), c.wire);
            EXPECT_FALSE(log.contains("does not fit")) << log.joined();
            continue;
        }
        std::string const refusal = std::string("TransactionSummary, ") + c.member + ": time " + c.wire +
                                    " does not fit the platform's 32-bit time_t (1901-12-13T20:45:52Z to "
                                    "2038-01-19T03:14:07Z): the request is not sent";
        // Written out as try and catch because the exact text matters as well as the type; the
        // same text must then appear in the log.
        try
        {
            submitOnce();
            ADD_FAILURE() << "sent although the platform's time_t cannot carry it";
        }
        catch (std::out_of_range const& e)
        {
            EXPECT_EQ(e.what(), refusal);
        }
        EXPECT_EQ(countAtLevel(log, refusal, LOG_WARNING), 1u) << log.joined();
        EXPECT_EQ(service.seen().size(), before);
        // The refusal comes before the TX line is written, so the log never claims a send that did
        // not happen.
        EXPECT_FALSE(log.contains("TRANSACTION SUMMARY TX"));
    }
}

TEST_F(OnlineTransactionSummary, EntryIsTracedWithTheOperationsSignatureAtTheMostVerboseThresholdOnly)
{
    // The full text includes namespaces and parameter types, so a change to the operation's
    // parameters has to be repeated here.
    std::string const signature =
        "virtual ServerClient::TransactionSummarySubmissionResponse "
        "ServerClient::GsoapTransactionSummaryServerClientImpl::submitTransactionSummary(const "
        "txn_storage::TransactionSummary&, const std::vector<std::reference_wrapper<txn_storage::PaymentSummary> >&, "
        "const std::vector<txn_storage::PaymentReceiptData>&, const MerchantStoreSignature&)";

    submitOnce();
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().front().text, signature);
    EXPECT_EQ(log.lines().front().level, LOG_TRACE);

    CapturingLogSink quieter(LOG_DEBUG);
    submitOnce();
    // The opening bracket matters: the retry line also contains the method's name, but followed by
    // a space.
    EXPECT_FALSE(quieter.contains("submitTransactionSummary("));
    EXPECT_TRUE(quieter.contains("TRANSACTION SUMMARY TX"));
}

TEST_F(OnlineTransactionSummary, MissingCaFileIsLoggedAndNothingIsSentToAnUnverifiedPeer)
{
    // Has to come before the client is built, because the constructor is where the missing file is
    // noticed and logged.
    workspace.removeCa();
    GsoapTransactionSummaryServerClient client(manager, url());
    EXPECT_TRUE(log.contains("GsoapTransactionSummaryServerClientImpl SSL error", LOG_TRACE)) << log.joined();

    // The client can still be called after that error; the submission runs through its usual three
    // attempts and reports once.
    TransactionSummarySubmissionResponse const result = submitWith(client);

    EXPECT_TRUE(result.hasError());
    // Waits for the gateway to finish with its connections, so the zero counts below are not read
    // too early.
    ASSERT_TRUE(gateway.waitForIdle());
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_TRUE(service.seen().empty());
    EXPECT_EQ(log.count("gSOAP error"), 3u) << log.joined();
    EXPECT_EQ(manager.failures, std::vector<int>{0});
}

TEST_F(OnlineTransactionSummary, ConnectAndDisconnectOnlyForwardToTheManager)
{
    GsoapTransactionSummaryServerClient client(manager, url());
    OnlineClientChecks::expectConnectOnlyForwards(client, manager, log, "GsoapTransactionSummaryServerClientImpl");
    // Neither building the client nor connecting and disconnecting may open a connection to the
    // gateway.
    EXPECT_EQ(gateway.connectionCount(), 0u);
}

TEST_F(OnlineTransactionSummary, NoLogLineCarriesSecrets)
{
    // With a higher threshold the search below could pass merely because the detailed lines were
    // never written.
    ASSERT_EQ(GetGlobalLogConfig().threshold, LOG_TRACE);
    // Every path that logs: an error and its retry, a success, three errors and the final
    // failure, three faults, a refused endpoint.
    script(answered(5, "Busy"), Delivery::AsAnswered);
    script(answered(0, "Stored", "TS-1"), Delivery::AsAnswered);
    submitOnce();
    for (int i = 0; i < 3; ++i)
        script(answered(12, "Store offline"), Delivery::AsAnswered);
    submitOnce();
    for (int i = 0; i < 3; ++i)
        script(answered(0), Delivery::Fault);
    submitOnce();
    GsoapTransactionSummaryServerClient unconfigured(manager, "");
    submitWith(unconfigured);

    // The signatures, the merchant's key, and the cardholder's contact data.
    std::vector<std::string> secrets = {kMerchantKey, records.summary.mobileNumber, records.summary.emailAddress};
    auto const seen = service.seen();
    // Two, three and three attempts make eight. The client with the empty endpoint adds none, so
    // the count also shows that it sent nothing.
    ASSERT_EQ(seen.size(), 8u);
    for (std::string const& signature : OnlineClientChecks::signaturesSeen(seen))
        secrets.push_back(signature);
    // These two checks prove that the request and failure lines were written, so the search has
    // something to look through.
    ASSERT_TRUE(log.contains("TRANSACTION SUMMARY TX"));
    ASSERT_TRUE(log.contains(kFinalFailureLine));
    OnlineClientChecks::expectNoLineCarries(log, secrets);
}

// The host is told of the failure from inside the call; what it throws there reaches it.
TEST_F(OnlineTransactionSummary, ExceptionsReachTheHost)
{
    class RefusingManager : public RecordingCommunicationsManager
    {
    public:
        void reportFailure(int) override { throw std::runtime_error("bearer switch failed"); }
    };
    RefusingManager refusing;
    GsoapTransactionSummaryServerClient client(refusing, url());
    for (int i = 0; i < 3; ++i)
        script(answered(12, "Store offline"), Delivery::AsAnswered);

    // The inner catch checks the text and rethrows, so that EXPECT_THROW still sees the exception.
    EXPECT_THROW(
        {
            try
            {
                submitWith(client);
            }
            catch (std::runtime_error const& e)
            {
                EXPECT_STREQ(e.what(), "bearer switch failed");
                throw;
            }
        },
        std::runtime_error);
    // Three requests show that the manager is told after the last attempt only; an earlier report
    // would have thrown and cut the retries short.
    EXPECT_EQ(service.seen().size(), 3u);
}

TEST_F(OnlineTransactionSummary, LongLivedClientKeepsItsEngineMemoryFlat)
{
    // Uses the implementation class directly because the test needs its engine context, and keeps
    // one client for all calls.
    GsoapTransactionSummaryServerClientImpl client(manager, url());
    auto const submitTimes = [&](int calls) {
        for (int i = 0; i < calls; ++i)
            ASSERT_FALSE(submitWith(client).hasError());
    };
    // A failed attempt before a good one, so both roads are measured.
    script(answered(5, "Busy"), Delivery::AsAnswered);
    submitTimes(3);
    // The baseline is taken after a few calls, so allocations made once and then kept are already
    // in it. The first call of each round needs two attempts.
    std::size_t const afterFew = WireTest::liveAllocationCount(client.engineContext());
    script(answered(5, "Busy"), Delivery::AsAnswered);
    submitTimes(300);
    std::size_t const afterMany = WireTest::liveAllocationCount(client.engineContext());

    // Equality is strict: a single allocation left behind per call would show up as 300 more.
    EXPECT_EQ(afterMany, afterFew);
}

// What JSON does not escape (DEL, C1 controls, the Unicode line separator) and a flood reach
// the final-failure line only made loggable, as they reach the retry lines.
TEST_F(OnlineTransactionSummary, FinalFailureLineShowsTheGatewayTextsLoggable)
{
    // 12 bytes before the flood: 500 of its bytes are shown.
    std::string const message = "Busy\x7F\xC2\x9B" "2J\xE2\x80\xA8" + std::string(600, 'x');
    // The cut counts the gateway's raw bytes, not the longer escaped form: 12 + 500 = 512 are
    // shown out of 12 + 600 = 612.
    std::string const shown = "Busy\\x7F\\u009B2J\\u2028" + std::string(500, 'x') + "... (cut, 612 bytes in all)";
    // The text is made loggable first and put into JSON afterwards, so each backslash of an escape
    // is doubled in the logged line, and doubled again in this source.
    std::string const inJson = "Busy\\\\x7F\\\\u009B2J\\\\u2028" + std::string(500, 'x') + "... (cut, 612 bytes in all)";
    for (int i = 0; i < 3; ++i)
        script(answered(12, message, "TS-\xC2\x85"), Delivery::AsAnswered);

    EXPECT_TRUE(submitOnce().hasError());

    EXPECT_TRUE(log.contains(kFinalFailureLine + "{\"TransactionSummaryResponse\":{\"Reference\":\"TS-\\\\u0085\"," +
                                 "\"ErrorCode\":12,\"ErrorMessage\":\"" + inJson + "\",\"ResponseTime\":0.125}}",
                             LOG_WARNING))
        << log.joined();
    // The same message in its plain form, without JSON's doubling, once for each of the two
    // retries.
    EXPECT_EQ(countAtLevel(log, kRetryLine + shown, LOG_WARNING), 2u) << log.joined();
    std::string const all = log.joined();
    // None of the raw bytes may appear anywhere in the log. 501 is one more than the cut lets
    // through, so such a run would mean that a line showed the flood uncut.
    for (std::string const& raw : {std::string("\x7F"), std::string("\xC2\x9B"), std::string("\xC2\x85"),
                                   std::string("\xE2\x80\xA8"), std::string(501, 'x')})
        EXPECT_EQ(all.find(raw), std::string::npos) << all;
}
