// A broken or hostile gateway, attack by attack, against the online authorization client as the
// host uses it: whatever the answer, the terminal keeps its memory, its time and a truthful log.

#include "EftAuthorizationRequestTestPayments.h"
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
#include <TestCertificates.h>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

using namespace ServerClient;
using loopback::AuthorizationAnswer;
using loopback::AuthorizationGatewayService;
using loopback::GatewayReply;
using loopback::LoopbackGateway;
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

// An approval with the bulk of an attack inside its ErrorMessage: were the bulk read, the
// host would see an approved payment.
std::string approvalWithBulk()
{
    AuthorizationAnswer answer;
    answer.errorMessage = kBulk;
    return loopback::authorizeResponseEnvelope(answer);
}

std::string approvalWithBulkInsideATag()
{
    std::string envelope = loopback::authorizeResponseEnvelope(AuthorizationAnswer{});
    std::string const tag = "<b:AuthCode>";
    envelope.replace(envelope.find(tag), tag.size(), "<b:AuthCode" + kBulk + ">");
    return envelope;
}

struct Attack
{
    char const* name;
    std::function<GatewayReply()> reply;
};

void PrintTo(Attack const& attack, std::ostream* out) { *out << attack.name; }

Attack const kOversizedAnswers[] = {
    {"HugeTextNode", [] { return hostile::hugeTextNode(approvalWithBulk(), kBulk, kFloodBytes); }},
    {"TextNodeAboveTheStringBound", [] { return hostile::hugeTextNode(approvalWithBulk(), kBulk, 40 * 1024); }},
    {"GzipBomb",
     [] { return hostile::compressionBomb(approvalWithBulk(), kBulk, 128ull << 20, hostile::Compression::Gzip); }},
    {"DeflateBomb",
     [] { return hostile::compressionBomb(approvalWithBulk(), kBulk, 128ull << 20, hostile::Compression::Deflate); }},
    {"GiantChunk", [] { return hostile::giantChunk(approvalWithBulk(), kBulk); }},
    {"MimeAttachment", [] { return hostile::mimeAttachment(loopback::authorizeResponseEnvelope({}), kFloodBytes); }},
    {"DimeAttachment", [] { return hostile::dimeAttachment(loopback::authorizeResponseEnvelope({}), kFloodBytes); }},
    {"HundredThousandAttributes",
     [] { return hostile::manyAttributes(approvalWithBulkInsideATag(), kBulk, 100000); }},
};

class HostileGateway : public ::testing::Test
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

    CapturingLogSink log{LOG_TRACE};
    ScopedEngineTimeouts const timeouts{ScopedEngineTimeouts::quick()};
    loopback::CertificateWorkspace workspace;
    LoopbackGateway gateway;
    AuthorizationGatewayService service;
    RecordingCommunicationsManager manager;
    TransactionProcessor::Payments::ElectronicFundsTransfer::Payment payment =
        EftAuthorizationRequestTestPayments::fullPayment();
};

class OversizedAnswer : public HostileGateway, public ::testing::WithParamInterface<Attack>
{
};

TEST_P(OversizedAnswer, IsRefusedWithinBoundedMemoryAndTime)
{
    for (int i = 0; i < 3; ++i)
        gateway.enqueue(GetParam().reply());
    long const residentBaseline = peakResidentKiB();
    long const virtualBaseline = peakVirtualKiB();
    auto const start = std::chrono::steady_clock::now();

    AuthorizationResult const result = authorizeOnce();

    auto const elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(result.hasError());
    EXPECT_EQ(result.getErrorCode(), AuthorizationResult("x").getErrorCode()) << "the unanswered result";
    EXPECT_EQ(log.count("gSOAP error"), 3u) << log.joined();
    EXPECT_EQ(manager.failures, std::vector<int>{0});
    EXPECT_LT(peakResidentKiB() - residentBaseline, kAllowedGrowthKiB);
    EXPECT_LT(peakVirtualKiB() - virtualBaseline, 4 * kAllowedGrowthKiB);
    EXPECT_LT(elapsed, std::chrono::seconds(20));
}

INSTANTIATE_TEST_SUITE_P(Attacks, OversizedAnswer, ::testing::ValuesIn(kOversizedAnswers),
                         [](auto const& info) { return std::string(info.param.name); });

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
