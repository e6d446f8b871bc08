/*
 * Drives the authorization client end to end against a TLS gateway on the loopback interface, and
 * checks what the host gets back, what the gateway recorded and what was logged. The fixture hands
 * requests from the gateway to a service that checks signatures and replies with the next scripted
 * answer, or with an approval when none is left. Replies queued on the gateway itself go out first
 * and do not reach the service, which is how faults and cut connections are staged. One call of
 * authorize sends at most three requests. Loops inside a test share one fixture, so records of
 * earlier turns stay unless cleared.
 */
#include "EftAuthorizationRequestTestPayments.h"
#include "OnlineClientChecks.h"
#include "RecordingCommunicationsManager.h"
#include "ScopedEngineTimeouts.h"
#include "TestMerchant.h"
#include "ScopedTimeZone.h"
#include "TimeTestSupport.h"
#include "WireTestSupport.h"

#include <EftAuthorizationRequest.h>
#include <GsoapAuthorizationProxy.h>
#include <GsoapAuthorizationServerClient.h>
#include <RequestAuthenticator.h>

#include <AuthorizationGatewayService.h>
#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <Log.h>
#include <GsoapDefaults.h>
#include <LoopbackGateway.h>
#include <TestCertificates.h>
#include <XmlQuery.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace ServerClient;
using loopback::AuthorizationAnswer;
using loopback::AuthorizationGatewayService;
using loopback::GatewayReply;
using loopback::LoopbackGateway;
using TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult;
namespace Payments = TransactionProcessor::Payments;

static_assert(!std::is_copy_constructible_v<GsoapAuthorizationProxy> &&
                  !std::is_copy_assignable_v<GsoapAuthorizationProxy>,
              "a copy would share the engine context and the endpoint pointer");
// Holds only while the constructor is not explicit; adding that keyword stops the build here
// instead of in host code.
static_assert(std::is_convertible_v<std::string const&, GsoapAuthorizationProxy>,
              "host code may initialise a proxy straight from the endpoint URL");
static_assert(!std::is_copy_constructible_v<GsoapAuthorizationServerClient> &&
                  !std::is_copy_assignable_v<GsoapAuthorizationServerClient>,
              "a copy would share the proxy's engine context");

namespace
{
std::string const& kMerchantKey = TestMerchant::kKey;
MerchantStoreSignature const& kSignature = TestMerchant::kSignature;

class OnlineAuthorization : public ::testing::Test
{
protected:
    // The handler is set in the body, once all members exist. It goes through this to the service
    // on each request, so answers a test scripts later still count.
    OnlineAuthorization() : service(kMerchantKey)
    {
        gateway.setHandler([this](loopback::RecordedRequest const& request) { return service.answer(request); });
    }

    // Made on demand because the CA file is already looked at while the client is constructed. A
    // test that spoils the trust set-up has to do so before it calls this.
    std::unique_ptr<GsoapAuthorizationServerClient> makeClient()
    {
        return std::make_unique<GsoapAuthorizationServerClient>(manager, gateway.url("/Authorization.svc"));
    }

    // Once means one call of authorize on a client made for it. That call still sends up to three
    // requests when attempts fail.
    AuthorizationResult authorizeOnce()
    {
        auto const client = makeClient();
        return client->authorize(payment, kSignature);
    }

    // First member, so it is there before the others are constructed and outlives them. The lowest
    // threshold lets tests check lines of any level.
    CapturingLogSink log{LOG_TRACE};
    // The stalled gateway case runs into the receive time-out three times in a row, so this value
    // decides how long that test takes.
    ScopedEngineTimeouts const timeouts{ScopedEngineTimeouts::quick()};
    // Provides the CA file that the client looks for relative to the working directory; tests
    // remove or replace it through this member.
    loopback::CertificateWorkspace workspace;
    LoopbackGateway gateway;
    AuthorizationGatewayService service;
    RecordingCommunicationsManager manager;
    TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const payment =
        EftAuthorizationRequestTestPayments::fullPayment();
};

// Turns the default answer, an approval, into a refusal with the given code. Scripted once it
// costs one attempt: the next request gets the approval again.
AuthorizationAnswer declined(int errorCode)
{
    AuthorizationAnswer answer;
    answer.errorCode = errorCode;
    answer.errorMessage = "Declined by issuer";
    // The default answer carries the code A1B2C3, which a refusal must not bring along.
    answer.authCode.clear();
    answer.responseCode = "05";
    return answer;
}
} // namespace

// Nothing is scripted, so the service gives its default approval and one request has to be enough.
TEST_F(OnlineAuthorization, ApprovedAtTheFirstAttempt)
{
    AuthorizationResult const result = authorizeOnce();

    EXPECT_FALSE(result.hasError());
    EXPECT_EQ(result.getErrorCode(), 0);
    EXPECT_EQ(result.getAuthorizationCode(), "A1B2C3");
    EXPECT_EQ(result.getResponseCode(), "00");
    ASSERT_TRUE(result.getCardDetails());
    // Twelve stars and four digits: the result shows the host the end of the card number and no
    // more.
    EXPECT_EQ(result.getCardDetails()->getStarredPrimaryAccountNumber(), "************0119");

    auto const seen = service.seen();
    // An assertion, not an expectation: with an empty list the test has to stop before seen[0] is
    // read.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_EQ(seen[0].sendAttempt, 1);
    EXPECT_EQ(seen[0].requestType, "EftRequest");
    // This number and the key id below are those of kSignature, which was passed to authorize, so
    // they show that the caller's identity reaches the request.
    EXPECT_EQ(seen[0].merchantStoreId, 3456);
    EXPECT_EQ(seen[0].merchantSignatureKeyId, 12);
    EXPECT_EQ(seen[0].soapAction, loopback::buildNamespaces().service + "/IAuthorizationEntryPointService/Authorize");

    EXPECT_EQ(log.count("AUTHORIZATION TX"), 1u);
    EXPECT_EQ(log.count("AUTHORIZATION RX"), 1u);
    EXPECT_TRUE(log.contains("Attempting to authorize transaction", LOG_DEBUG));
    EXPECT_TRUE(log.contains("Authorization Response Error Code: 0", LOG_DEBUG));
    EXPECT_FALSE(log.contains("Max send attempts exceeded"));
    EXPECT_TRUE(manager.failures.empty());
    EXPECT_EQ(manager.connects, 0) << "authorize must not connect by itself";
}

TEST_F(OnlineAuthorization, ErrorAnswerThenApprovalSendsTwoSignedAttemptsOfOneTransaction)
{
    // One refusal is scripted for two attempts. The second request finds the script empty and is
    // approved, so the host must see no trace of the code 5.
    service.script(declined(5));

    AuthorizationResult const result = authorizeOnce();

    EXPECT_FALSE(result.hasError());
    EXPECT_EQ(result.getAuthorizationCode(), "A1B2C3");
    auto const seen = service.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].sendAttempt, 1);
    EXPECT_EQ(seen[1].sendAttempt, 2);
    // Two missing identifiers would compare equal, so the first must be present before the
    // comparison below can prove that both attempts name one transaction.
    ASSERT_TRUE(seen[0].transactionGuid);
    EXPECT_EQ(seen[0].transactionGuid, seen[1].transactionGuid);
    // Each attempt is signed for its own time stamp: the gateway verifies both.
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_TRUE(seen[1].signatureValid);
    EXPECT_TRUE(log.contains("GsoapAuthorizationProxy::authorize, response has error : ", LOG_INFO));
    EXPECT_TRUE(log.contains("Authorization Response Error Code: 5", LOG_DEBUG));
    // A refusal that a later attempt makes good is no failure for the manager; it is told only
    // after the last attempt has failed.
    EXPECT_TRUE(manager.failures.empty());
}

// Signing once per call would go unnoticed while both attempts fall in the same second (the
// signed time has whole seconds): the first answer comes late, so the second attempt is made in
// a later second and must carry a signature of its own.
TEST_F(OnlineAuthorization, EveryAttemptIsStampedAndSignedAnew)
{
    // The fixture's receive time-out of one second would end before the answer that comes after
    // 1.1 seconds. The attempt would then count as a transport failure and not as an error answer.
    gsoap::Timeouts patient = ScopedEngineTimeouts::quick();
    patient.receive = 5;
    ScopedEngineTimeouts const waitForTheLateAnswer(patient);
    service.script(declined(5));
    bool first = true;
    // The service answers at once, so the request is recorded with its own time; only the sending
    // of the reply is held back.
    gateway.setHandler([&](loopback::RecordedRequest const& request) {
        GatewayReply reply = service.answer(request);
        // exchange returns the old value and stores false, so the first request alone is delayed.
        // Adding 1.1 seconds reaches a later whole second from any start: a request stamped at
        // 10.00 is followed at 11.10 or after, one at 10.95 at 12.05 or after.
        if (std::exchange(first, false))
            reply.delay = std::chrono::milliseconds(1100);
        return reply;
    });

    AuthorizationResult const result = authorizeOnce();

    EXPECT_FALSE(result.hasError());
    auto const seen = service.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_TRUE(seen[1].signatureValid);
    // This checks the premise of the next line. With equal time stamps, a signature reused for
    // both attempts could not be told from a new one.
    EXPECT_NE(seen[0].requestDateTimeUtc, seen[1].requestDateTimeUtc);
    EXPECT_NE(seen[0].signature, seen[1].signature);
}

// The host gives an endpoint the client must not use: none at all, or one without TLS.
TEST_F(OnlineAuthorization, RefusedEndpointSendsNothingAnywhere)
{
    // The address is that of the running gateway, so a client that ignored the scheme would show
    // up there as a connection.
    std::string const plainHttp = "http://127.0.0.1:" + std::to_string(gateway.port()) + "/Authorization.svc";
    // The capitals in the last URL make sure that the scheme is compared without regard to case.
    // The empty string stands for a host that has configured nothing.
    for (std::string const& url : {std::string(), plainHttp, "HTTP://127.0.0.1:" + std::to_string(gateway.port()) + "/"})
    {
        SCOPED_TRACE(url);
        log.clear();
        manager.failures.clear();
        GsoapAuthorizationServerClient client(manager, url);
        // A request without an endpoint must not end up on standard output either. The capture
        // covers nothing but the call.
        testing::internal::CaptureStdout();

        AuthorizationResult const result = client.authorize(payment, kSignature);

        // Reading the capture also ends it. That has to come before the other checks, whose
        // failure messages go to standard output, and before the next turn starts a capture of its
        // own.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(result.hasError());
        // The gateway works on a thread of its own. Without the wait, a count of zero could just
        // mean that a connection had not been noticed yet.
        ASSERT_TRUE(gateway.waitForIdle());
        EXPECT_EQ(gateway.connectionCount(), 0u);
        // A refused endpoint is not given up at once: it goes through the three attempts like a
        // transport failure and ends in a single notification.
        EXPECT_EQ(log.count("gSOAP error 50"), 3u) << log.joined();
        EXPECT_TRUE(log.contains(url.empty() ? "No endpoint URL is configured" : "is not https")) << log.joined();
        EXPECT_EQ(manager.failures, std::vector<int>{0});
    }
}

TEST_F(OnlineAuthorization, ThreeErrorAnswersNotifyTheManagerUnlessTheCodeIs99)
{
    struct Case
    {
        // The same code is scripted for all three attempts, so it is also the code of the last
        // one.
        int errorCode;
        std::size_t notifications;
    };
    for (Case const c : {Case{99, 0}, Case{12, 1}})
    {
        SCOPED_TRACE(c.errorCode);
        // Exactly as many refusals as attempts. A fourth attempt would get the default approval,
        // and the error code checked below would be 0.
        for (int i = 0; i < 3; ++i)
            service.script(declined(c.errorCode));
        manager.failures.clear();
        log.clear();
        // The service keeps its record over both cases: the second turn starts at 3 and ends at 6,
        // so the difference is what counts.
        std::size_t const before = service.seen().size();

        AuthorizationResult const result = authorizeOnce();

        // After three error answers the host gets the code of the gateway. After three transport
        // failures, in the next test, it gets the code of a result without any answer.
        EXPECT_EQ(result.getErrorCode(), c.errorCode);
        EXPECT_EQ(service.seen().size() - before, 3u);
        EXPECT_EQ(service.seen().back().sendAttempt, 3);
        ASSERT_EQ(manager.failures.size(), c.notifications);
        if (c.notifications)
        {
            // The value passed on is 0, not the gateway's code: the case with code 12 notifies
            // with 0 as well.
            EXPECT_EQ(manager.failures[0], 0);
        }
        EXPECT_EQ(log.count("Max send attempts exceeded, response still failed"), 1u);
        // The line belongs to the call, not to the attempt: three answers, one line.
        EXPECT_EQ(log.count("AUTHORIZATION RX"), 1u);
    }
}

TEST_F(OnlineAuthorization, ThreeTransportFailuresEndInOneNotification)
{
    struct Case
    {
        char const* name;
        GatewayReply reply;
    };
    GatewayReply stalled;
    stalled.delay = std::chrono::seconds(4); // beyond the one-second receive time-out
    // A cut connection, silence and a complete SOAP fault have one thing in common: no
    // authorization answer comes out of them. The fault therefore has to be handled like the other
    // two and not like a refusal by the issuer.
    Case const cases[] = {
        {"connection closed mid-reply", GatewayReply::soapEnvelope("<x/>").closedAfter(25)},
        {"stalled gateway", stalled},
        {"SOAP fault", GatewayReply::soapFault("s:Server", "Gateway unavailable")},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        gateway.clearRequests();
        // Queued replies take precedence over the handler, so these three use up the attempts
        // before the service could approve one.
        for (int i = 0; i < 3; ++i)
            gateway.enqueue(c.reply);
        manager.failures.clear();
        log.clear();

        AuthorizationResult const result = authorizeOnce();

        EXPECT_TRUE(result.hasError());
        // The expected code is taken from a result built with nothing but an id, so the test does
        // not fix its number. The id itself has no bearing on the comparison.
        EXPECT_EQ(result.getErrorCode(), AuthorizationResult("x").getErrorCode()) << "the unanswered result";
        EXPECT_EQ(gateway.requestCount(), 3u);
        EXPECT_EQ(manager.failures, std::vector<int>{0});
        EXPECT_EQ(log.count("gSOAP error"), 3u) << log.joined();
        EXPECT_EQ(log.count("Max send attempts exceeded, response still failed"), 1u);
    }
}

TEST_F(OnlineAuthorization, NonEftPaymentIsRefusedWithoutSending)
{
    // The smallest payment that is not an electronic one: it answers for its id, which is all the
    // refused result needs.
    class CashPayment : public TransactionProcessor::Payments::IPayment
    {
    public:
        std::string getId() const override { return "cash-7"; }
    };

    auto const client = makeClient();
    AuthorizationResult const result = client->authorize(CashPayment(), kSignature);

    EXPECT_EQ(result.getPaymentId(), "cash-7");
    EXPECT_EQ(result.getErrorCode(), AuthorizationResult("cash-7").getErrorCode());
    EXPECT_TRUE(log.contains("SocketEftAuthorizationServerClient::authorize:118"));
    EXPECT_TRUE(log.contains("payment is not of dynamic type EftPayment"));
    EXPECT_FALSE(log.contains("AUTHORIZATION TX"));
    // The refusal comes before the attempts begin. So there is no exchange line, no retry and,
    // unlike after a transport failure, no notification.
    EXPECT_FALSE(log.contains("AUTHORIZATION RX"));
    EXPECT_EQ(gateway.connectionCount(), 0u);
    EXPECT_TRUE(manager.failures.empty());
}

TEST_F(OnlineAuthorization, MissingCaFileIsLoggedAndNothingIsSentToAnUnverifiedPeer)
{
    // Has to come before makeClient, because the line checked next is written during construction.
    workspace.removeCa();
    auto const client = makeClient();
    EXPECT_TRUE(log.contains("GsoapAuthorizationProxy SSL error", LOG_TRACE));

    AuthorizationResult const result = client->authorize(payment, kSignature);

    EXPECT_TRUE(result.hasError());
    ASSERT_TRUE(gateway.waitForIdle());
    // Requests are counted here, not connections: TLS shows the peer's certificate only after
    // connecting, so a connection alone does not mean that data went out.
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_EQ(manager.failures, std::vector<int>{0});
}

// Beside the engine's report of each refused handshake, the log names what is wrong with the
// trust set-up, once per attempt.
TEST_F(OnlineAuthorization, BadTrustSetUpIsNamedOncePerAttempt)
{
    namespace fs = std::filesystem;
    auto const& certificates = loopback::TestCertificates::instance();
    std::string const caFile = loopback::TestCertificates::installedCaPath();
    struct Case
    {
        char const* name;
        // Runs after the CA path has been cleared, so doing nothing is enough for the missing
        // file.
        std::function<void()> spoil;
        // True where the file cannot be loaded at all, which is logged as a set-up error. A file
        // with another CA loads well, and the mistake shows only in the handshake.
        bool setUpFails;
        std::string line;
    };
    Case const cases[] = {
        {"missing", [] {}, true,
         "CA file ./certs/cacert.pem (relative to the working directory) is missing: the gateway's certificate cannot "
         "be verified"},
        {"a directory in its place", [&] { fs::create_directories(caFile); }, true,
         "CA file ./certs/cacert.pem (relative to the working directory) is unreadable: the gateway's certificate "
         "cannot be verified"},
        {"a private key only", [&] { workspace.installCa(certificates.trustedCa().privateKey); }, true,
         "CA file ./certs/cacert.pem (relative to the working directory) has no certificate in it: the gateway's "
         "certificate cannot be verified"},
        {"another CA", [&] { workspace.installCa(certificates.otherCa().certificate); }, false,
         "Gateway certificate is not issued by a CA in ./certs/cacert.pem: subject \"CN=localhost\", issuer "
         "\"CN=Loopback Test CA\""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the turn before left, be it a file or a directory. A directory left in place
        // would stand in the way of the key file that the next case installs.
        fs::remove_all(caFile);
        c.spoil();
        log.clear();

        AuthorizationResult const result = authorizeOnce();

        EXPECT_TRUE(result.hasError());
        EXPECT_EQ(log.contains("GsoapAuthorizationProxy SSL error", LOG_TRACE), c.setUpFails);
        EXPECT_EQ(log.count("Attempting to authorize transaction"), 3u);
        EXPECT_EQ(log.count(c.line), 3u) << log.joined();
        EXPECT_TRUE(log.contains(c.line, LOG_WARNING));
        EXPECT_EQ(log.count("gSOAP error"), 3u) << "the engine's own report stays";
        ASSERT_TRUE(gateway.waitForIdle());
        EXPECT_EQ(gateway.requestCount(), 0u);
    }
}

TEST_F(OnlineAuthorization, ConnectAndDisconnectOnlyForwardToTheManager)
{
    auto const client = makeClient();
    OnlineClientChecks::expectConnectOnlyForwards(*client, manager, log, "GsoapAuthorizationServerClient");
    EXPECT_EQ(gateway.connectionCount(), 0u);
}

TEST_F(OnlineAuthorization, ThresholdDecidesWhichLinesAreWritten)
{
    struct Case
    {
        LogLevel threshold;
        bool attemptLines;
        bool exchangeLines;
    };
    for (Case const c : {Case{LOG_DEBUG, true, true}, Case{LOG_INFO, false, true}, Case{LOG_WARNING, false, false}})
    {
        SCOPED_TRACE(c.threshold);
        // This sink sets the threshold for one turn; the fixture's own would let every line
        // through.
        CapturingLogSink sink(c.threshold);
        // The refusal gives the line about a response with an error a reason to appear. The call
        // still ends in an approval, so at LOG_WARNING none of the lines below is due.
        service.script(declined(5));
        authorizeOnce();
        EXPECT_EQ(sink.contains("Attempting to authorize transaction"), c.attemptLines);
        EXPECT_EQ(sink.contains("Authorization Response Error Code: "), c.attemptLines);
        EXPECT_EQ(sink.contains("AUTHORIZATION TX"), c.exchangeLines);
        EXPECT_EQ(sink.contains("AUTHORIZATION RX"), c.exchangeLines);
        EXPECT_EQ(sink.contains("response has error"), c.exchangeLines);
    }
}

TEST_F(OnlineAuthorization, NoLogLineCarriesSecrets)
{
    // At a higher threshold the most talkative lines would not be written, and the search for
    // secrets would pass without having seen them.
    ASSERT_EQ(GetGlobalLogConfig().threshold, LOG_TRACE);
    // Every kind of request with secrets of its own: a chip card's data and PIN block, a keyed
    // card's data, and the merchant token of a payment on file.
    for (auto const mode : {Payments::CaptureModeType::IntegratedCircuitCard, Payments::CaptureModeType::Keyed,
                            Payments::CaptureModeType::AccountOnFile})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        log.clear();
        std::size_t const before = service.seen().size();
        auto const paying = EftAuthorizationRequestTestPayments::fullPayment(mode);
        // Every path that logs: a declined attempt, an approval, a fault (and the approval of the
        // next attempt), a refused endpoint.
        service.script(declined(5));
        makeClient()->authorize(paying, kSignature);
        gateway.enqueue(GatewayReply::soapFault("s:Server", "boom"));
        makeClient()->authorize(paying, kSignature);
        GsoapAuthorizationServerClient(manager, "").authorize(paying, kSignature);

        auto const seen = service.seen();
        // Two requests come from the refusal and its retry and one from the approval after the
        // fault. The fault is answered by the gateway itself, and the empty endpoint sends
        // nothing.
        ASSERT_EQ(seen.size() - before, 3u);
        std::vector<std::string> secrets = OnlineClientChecks::paymentSecrets(paying);
        secrets.push_back(kMerchantKey);
        // Signatures depend on the time of the attempt, so they cannot be listed beforehand; they
        // are read back from the requests recorded since this turn began.
        for (std::string const& signature : OnlineClientChecks::signaturesSeen(seen, before))
            secrets.push_back(signature);
        // An empty log would contain no secrets either, so there must be something to search.
        ASSERT_TRUE(log.contains("AUTHORIZATION TX"));
        OnlineClientChecks::expectNoLineCarries(log, secrets);
    }
}

TEST_F(OnlineAuthorization, LongLivedProxyKeepsItsEngineMemoryFlat)
{
    // The proxy is used without the client around it, since the test needs one engine context that
    // lives through all the calls.
    GsoapAuthorizationProxy proxy(gateway.url("/Authorization.svc"));
    EftAuthorizationRequest request(payment);
    RequestAuthenticator authenticator(kSignature, request.getType());
    OnlineClientChecks::expectFlatEngineMemory(
        proxy.engineContext(),
        [&] {
            request.setSendAttempts(1);
            request.setAuthenticationDetails(authenticator.stampAndSign());
            // The assertion returns from the lambda only; the calls that follow are still made.
            ASSERT_FALSE(proxy.authorize(request).hasError());
        },
        300);
}

// The gateway's authorization time, written as the service writes it, as the host receives it:
// in UTC whatever the terminal's local zone, and not-a-date-time where no time of this
// platform or of the host can hold it. The answer itself still counts.
TEST_F(OnlineAuthorization, AnswerTimesReachTheHostAsUtcOrAsNotADateTime)
{
    ScopedTimeZone const newYork("America/New_York");
    // Without zone data the local time could equal UTC, and a wrong conversion to local time would
    // go unnoticed. With it, 14:07:09 would turn into 09:07:09.
    ASSERT_EQ(5, ScopedTimeZone::hoursBehindUtcAt(TimeTest::kWinterInstant)) << "no zone data for America/New_York";
    using TimeTest::none;
    using TimeTest::utc;
    struct Case
    {
        char const* wire;
        boost::posix_time::ptime withSixtyFourBits;
        boost::posix_time::ptime withThirtyTwoBits;
    };
    // The last second of a signed 32-bit time is 03:14:07, so the next one survives with 64 bits
    // alone. The years 1399 and 10000 lie just outside the 1400 to 9999 of Boost dates. 4294967296
    // is 2 to the power of 32 and would become year 0 if cut to 32 bits.
    for (Case const& c : std::vector<Case>{
             {"2024-03-05T14:07:09", utc(2024, 3, 5, 14, 7, 9), utc(2024, 3, 5, 14, 7, 9)},
             {"2038-01-19T03:14:07Z", utc(2038, 1, 19, 3, 14, 7), utc(2038, 1, 19, 3, 14, 7)},
             {"2038-01-19T03:14:08Z", utc(2038, 1, 19, 3, 14, 8), none()},
             {"10000-01-01T00:00:00Z", none(), none()},
             {"1399-12-31T23:59:59Z", none(), none()},
             {"4294967296-01-01T00:00:00Z", none(), none()}})
    {
        SCOPED_TRACE(c.wire);
        AuthorizationAnswer answer;
        answer.authDateTimeUtc = c.wire;
        service.script(answer);
        // Made right before the call, so it counts the conversions of this turn only.
        TimeTest::ConversionsOutsideHostYears const outside;

        AuthorizationResult const result = authorizeOnce();

        EXPECT_FALSE(result.hasError());
        EXPECT_EQ(result.getAuthorizationCode(), "A1B2C3");
        EXPECT_EQ(TimeTest::onThisPlatform(c.withSixtyFourBits, c.withThirtyTwoBits), result.getAuthorizationDateTime());
        EXPECT_EQ(outside.sinceMade(), 0u) << "reached the host's conversion";
    }
    // Six cases, six requests: a time that cannot be held does not make the answer an error, which
    // would have led to a retry.
    EXPECT_EQ(service.seen().size(), 6u);
}

// A payment time the platform's time_t cannot carry is refused before anything is written:
// nothing reaches the gateway, the refusal is logged, and the host gets a failed result; never
// a time wrapped into another century.
TEST_F(OnlineAuthorization, RequestTimesThePlatformCannotCarryAreNeverSent)
{
    using TimeTest::utc;
    struct Case
    {
        boost::posix_time::ptime transactionTime;
        bool sent;
        char const* wire;
    };
    // The two ends of a signed 32-bit time and their neighbours outside. Infinity is no point in
    // time at all, so it is refused on either platform.
    for (Case const& c : std::vector<Case>{
             {utc(2038, 1, 19, 3, 14, 7), true, "2038-01-19T03:14:07Z"},
             {utc(2038, 1, 19, 3, 14, 8), !TimeTest::kThirtyTwoBitTime, "2038-01-19T03:14:08Z"},
             {utc(1901, 12, 13, 20, 45, 52), true, "1901-12-13T20:45:52Z"},
             {utc(1901, 12, 13, 20, 45, 51), !TimeTest::kThirtyTwoBitTime, "1901-12-13T20:45:51Z"},
             {utc(2040, 1, 1, 0, 0, 0), !TimeTest::kThirtyTwoBitTime, "2040-01-01T00:00:00Z"},
             {boost::posix_time::ptime(boost::posix_time::pos_infin), false, "+infinity"}})
    {
        SCOPED_TRACE(c.wire);
        gateway.clearRequests();
        log.clear();
        // Earlier cases did connect, so the check further down compares with this count instead of
        // with zero.
        std::size_t const connectionsBefore = gateway.connectionCount();
        // Hides the fixture's payment, which is const, because the transaction time has to be set
        // for each case.
        auto payment = EftAuthorizationRequestTestPayments::fullPayment();
        payment.setTransactionDateTimeUtc(c.transactionTime);

        AuthorizationResult const result = makeClient()->authorize(payment, kSignature);

        if (c.sent)
        {
            EXPECT_FALSE(result.hasError());
            ASSERT_EQ(gateway.requestCount(), 1u);
            loopback::XmlQuery const sent(gateway.lastRequest().body);
            EXPECT_EQ(sent.text(loopback::buildNamespaces().area("Halvorex.Eft.AuthorizationEntryPoint.Messages.Request"),
                                "TransactionDateTimeUtc"),
                      c.wire);
            continue;
        }
        EXPECT_TRUE(result.hasError());
        EXPECT_TRUE(gateway.waitForIdle());
        EXPECT_EQ(gateway.connectionCount(), connectionsBefore);
        EXPECT_EQ(gateway.requestCount(), 0u);
        // The refusal is repeated and logged for each of the three attempts, although no later
        // attempt can change the time.
        EXPECT_EQ(log.count(std::string("time ") + c.wire + " does not fit the platform's"), 3u) << log.joined();
        EXPECT_TRUE(log.contains("Max send attempts exceeded, response still failed"));
    }
}
