/*
 * Runs the SOAP engine over real TLS connections to a loopback gateway whose certificate is chosen
 * by each test. A test usually picks the gateway identity, prepares a context for the endpoint,
 * posts one small request and then compares the engine's result code with what the gateway
 * counted. Using both sides tells a refusal during the handshake, where no request arrives, from a
 * reply that failed later. Some tests prepare the context directly with other flags, to show which
 * setting causes a refusal. Trust settings must be in place before the context is prepared.
 */
#include "GsoapEngineSetup.h"
#include "GsoapTlsSetup.h"
#include "ScopedEngineTimeouts.h"

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <GsoapDefaults.h>
#include <LoopbackGateway.h>
#include <RawEngineExchange.h>
#include <TestCertificates.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

using loopback::GatewayIdentity;
using loopback::GatewayReply;
using loopback::LoopbackGateway;
using loopback::TestCertificates;

namespace
{

// Sent with every exchange, and compared with what the gateway received in the test of the
// accepted peer.
std::string const testAction = "urn:loopback-test/Echo";
std::string const testBody = "<ping xmlns=\"urn:loopback-test\">hello</ping>";

// Sets an environment variable for the lifetime of the object and puts the old value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::string name, std::optional<std::string> const& value) : name_(std::move(name))
    {
        // The old value is copied before anything changes, since setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (char const* const old = std::getenv(name_.c_str()))
            previous_ = old;
        // An empty optional removes the variable, which is different from setting it to an empty
        // text.
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ~ScopedEnvironment()
    {
        // A variable that did not exist before is removed again rather than left behind empty.
        if (previous_)
            ::setenv(name_.c_str(), previous_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    // A copy would put the old value back a second time, possibly over a newer setting.
    ScopedEnvironment(ScopedEnvironment const&) = delete;
    ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Gives each test short engine time-outs and a certificate workspace of its own, so a test that
// removes the CA file does not spoil the next one.
class TlsTest : public ::testing::Test
{
protected:
    // Positive values are seconds and negative ones microseconds, so the receive limit of -250000
    // is a quarter of a second. That keeps the stalled reply test short, while connecting still
    // has five seconds.
    static gsoap::Timeouts shortTimeouts()
    {
        gsoap::Timeouts timeouts;
        timeouts.connect = 5;
        timeouts.send = 5;
        timeouts.receive = -250000;  // negative: microseconds
        timeouts.transfer = 10;
        return timeouts;
    }

    ScopedEngineTimeouts const timeouts_{shortTimeouts()};

    // A context as every client proxy prepares it for the endpoint.
    static loopback::EngineContext clientContext(std::string const& url, bool* setUpSucceeded = nullptr)
    {
        // The context is returned even when the set-up fails. The caller can then go on to post
        // with it and check that the exchange fails too, instead of stopping at the set-up result.
        loopback::EngineContext context = loopback::makeEngineContext();
        bool const ok = ServerClient::setUpGsoapEngine(context.get(), url, "TlsTest");
        if (setUpSucceeded)
            *setUpSucceeded = ok;
        return context;
    }

    loopback::CertificateWorkspace const workspace_;
};

TEST_F(TlsTest, VerifiedGatewayReceivesTheRequestByAddressAndByName)
{
    LoopbackGateway gateway;
    // One reply for each round of the loop below.
    gateway.enqueue(GatewayReply::soapEnvelope("<pong/>"));
    gateway.enqueue(GatewayReply::soapEnvelope("<pong/>"));
    CapturingLogSink log(LOG_TRACE);

    // The same gateway is reached as an address and as localhost, so its certificate has to be
    // valid for both forms.
    for (std::string const& url : {gateway.url("/svc"), gateway.localhostUrl("/svc")})
    {
        SCOPED_TRACE(url);
        bool setUp = false;
        auto const context = clientContext(url, &setUp);
        ASSERT_TRUE(setUp);
        auto const result = loopback::postRaw(context.get(), url, testAction, testBody);
        EXPECT_EQ(SOAP_OK, result.code);
        EXPECT_EQ("pong", result.bodyElement);
        auto const request = gateway.lastRequest();
        EXPECT_EQ("/svc", request.path());
        EXPECT_EQ(testAction, request.soapAction());
        EXPECT_EQ(testBody, request.body);
    }
    EXPECT_EQ(2u, gateway.requestCount());
    EXPECT_FALSE(log.contains("SSL error"));
}

// Where the client could find a CA: its own file present or removed, or the other CA offered
// through one of the two OpenSSL environment variables, which the client must ignore.
enum class TrustSetting
{
    CaInstalled,
    CaMissing,
    OtherCaInEnvironmentFile,
    OtherCaInEnvironmentDirectory,
};

struct RefusedPeer
{
    char const* name;
    GatewayIdentity identity;
    TrustSetting trust;
    bool byName;  // localhost instead of 127.0.0.1
};

void PrintTo(RefusedPeer const& peer, std::ostream* out) { *out << peer.name; }

class TlsRefusedPeerTest : public TlsTest, public ::testing::WithParamInterface<RefusedPeer>
{
};

// Arranges the trust setting, then tries one exchange that has to fail before any request reaches
// the gateway. Except for the missing CA file, the set-up itself must succeed and a connection
// must be seen, so that the failure cannot come from an unreachable gateway.
TEST_P(TlsRefusedPeerTest, FailsWithoutSendingARequest)
{
    RefusedPeer const& peer = GetParam();
    TestCertificates const& certificates = TestCertificates::instance();
    LoopbackGateway gateway(peer.identity);
    if (peer.trust == TrustSetting::CaMissing)
        workspace_.removeCa();
    // Both variables are controlled in every case: those that do not use them have them removed,
    // so settings of the machine running the tests cannot change the outcome.
    ScopedEnvironment const certFile("SSL_CERT_FILE", peer.trust == TrustSetting::OtherCaInEnvironmentFile
                                                          ? std::optional<std::string>(certificates.otherCa().certificate)
                                                          : std::nullopt);
    ScopedEnvironment const certDir("SSL_CERT_DIR", peer.trust == TrustSetting::OtherCaInEnvironmentDirectory
                                                        ? std::optional<std::string>(certificates.otherCaHashedDirectory())
                                                        : std::nullopt);
    CapturingLogSink log(LOG_TRACE);
    std::string const url = peer.byName ? gateway.localhostUrl("/svc") : gateway.url("/svc");
    bool setUp = false;
    auto const context = clientContext(url, &setUp);

    auto const result = loopback::postRaw(context.get(), url, testAction, testBody);

    EXPECT_NE(SOAP_OK, result.code);
    // The gateway works on its own side of the connection, so the count is read only after it has
    // come to rest; otherwise a late request could be missed.
    ASSERT_TRUE(gateway.waitForIdle());
    EXPECT_EQ(0u, gateway.requestCount());
    // Without its CA file the set-up already reports failure and logs it, so no connection is
    // demanded in this branch.
    if (peer.trust == TrustSetting::CaMissing)
    {
        EXPECT_FALSE(setUp);
        EXPECT_TRUE(log.contains("TlsTest SSL error", LOG_TRACE));
    }
    else
    {
        EXPECT_TRUE(setUp);
        // The client did reach the gateway: it is the certificate check that refused it.
        EXPECT_GE(gateway.connectionCount(), 1u);
    }
}

// The other CA appears three times: alone, offered through the file variable and offered through
// the directory variable. The wrong host name is tried by address and by name, because the two
// forms are matched differently.
INSTANTIATE_TEST_SUITE_P(
    Peers, TlsRefusedPeerTest,
    ::testing::Values(RefusedPeer{"MissingCaFile", GatewayIdentity::Trusted, TrustSetting::CaMissing, false},
                      RefusedPeer{"OtherCa", GatewayIdentity::OtherCa, TrustSetting::CaInstalled, false},
                      RefusedPeer{"OtherCaTrustedThroughSslCertFile", GatewayIdentity::OtherCa,
                                  TrustSetting::OtherCaInEnvironmentFile, false},
                      RefusedPeer{"OtherCaTrustedThroughSslCertDir", GatewayIdentity::OtherCa,
                                  TrustSetting::OtherCaInEnvironmentDirectory, true},
                      RefusedPeer{"HostNameMismatchByAddress", GatewayIdentity::WrongHostName,
                                  TrustSetting::CaInstalled, false},
                      RefusedPeer{"HostNameMismatchByName", GatewayIdentity::WrongHostName, TrustSetting::CaInstalled,
                                  true}),
    [](auto const& info) { return std::string(info.param.name); });

// The refusals above must come from the flags, not from a test set-up that could never succeed:
// with each guard taken away, the same peer is accepted.
TEST_F(TlsTest, EachRefusalHingesOnTheFlagThatGuardsIt)
{
    TestCertificates const& certificates = TestCertificates::instance();
    struct Case
    {
        char const* name;
        GatewayIdentity identity;
        unsigned short flags;
        std::optional<std::string> sslCertFile;
    };
    // Each row lifts one guard. The first uses the engine's default flags and names the other CA
    // in SSL_CERT_FILE; the second keeps the client's own flags and adds only the one that skips
    // the host check.
    Case const cases[] = {
        {"default store trusted", GatewayIdentity::OtherCa, SOAP_SSL_DEFAULT, certificates.otherCa().certificate},
        {"host check skipped", GatewayIdentity::WrongHostName,
         static_cast<unsigned short>(ServerClient::tlsClientFlags() | SOAP_SSL_SKIP_HOST_CHECK), std::nullopt},
    };
    for (Case const& weakened : cases)
    {
        SCOPED_TRACE(weakened.name);
        LoopbackGateway gateway(weakened.identity);
        ScopedEnvironment const certFile("SSL_CERT_FILE", weakened.sslCertFile);
        auto const context = loopback::makeEngineContext();
        // Calls the engine directly because setUpGsoapEngine offers no way to pass other flags.
        // The time-outs then have to be set separately below.
        ASSERT_EQ(SOAP_OK, soap_ssl_client_context(context.get(), weakened.flags, nullptr, nullptr,
                                                   ServerClient::tlsCaFile(), nullptr, nullptr));
        gsoap::setGsoapDefaultTimeouts(context.get());
        EXPECT_EQ(SOAP_OK, loopback::postRaw(context.get(), gateway.url("/svc"), testAction, testBody).code);
        EXPECT_EQ(1u, gateway.requestCount());
    }
}

// Cuts or delays an otherwise valid reply at different points. Each time the request does arrive,
// so the failure must come from reading the reply, and a count of exactly one also shows that the
// request is not sent again.
TEST_F(TlsTest, BrokenRepliesFailTheExchange)
{
    GatewayReply const answer = GatewayReply::soapEnvelope("<pong/>");
    // find gives the start of the blank line's four characters, and adding 4 makes this the offset
    // of the first body byte. Cutting at headerLength - 10 therefore ends six bytes before that
    // marker, still inside the headers, while adding half the body size ends in the middle of the
    // body.
    std::size_t const headerLength = answer.serialized().find("\r\n\r\n") + 4;
    struct Case
    {
        char const* name;
        GatewayReply reply;
    };
    Case const cases[] = {
        // Far beyond the fixture's receive time-out; the gateway gives up once the client hangs up.
        {"stalled beyond the receive time-out", answer.withDelay(std::chrono::seconds(30))},
        {"closed inside the status line", answer.closedAfter(7)},
        {"closed inside the headers", answer.closedAfter(headerLength - 10)},
        {"closed inside the body", answer.closedAfter(headerLength + answer.body.size() / 2)},
    };
    for (Case const& broken : cases)
    {
        SCOPED_TRACE(broken.name);
        LoopbackGateway gateway;
        gateway.enqueue(broken.reply);
        auto const context = clientContext(gateway.url("/svc"));
        auto const result = loopback::postRaw(context.get(), gateway.url("/svc"), testAction, testBody);
        EXPECT_NE(SOAP_OK, result.code);
        EXPECT_EQ(1u, gateway.requestCount());
    }
}

} // namespace

namespace
{

// Which certificates may stand for the endpoint's host: a DNS name only through a DNS
// subjectAltName, an address only through an IP subjectAltName, the CN only on a certificate
// with no subjectAltName at all.
TEST_F(TlsTest, EndpointHostMustBeNamedTheWayItIsWritten)
{
    struct Case
    {
        char const* name;
        GatewayIdentity identity;
        bool byName;
        bool accepted;
    };
    // Read the rows in pairs: the certificate with CN localhost and only an IP entry is refused
    // for localhost, because the CN no longer counts, but accepted for 127.0.0.1. Without any
    // subjectAltName the outcome is reversed.
    Case const cases[] = {
        {"CN localhost, DNS elsewhere, by name", GatewayIdentity::CommonNameLocalhostNamesElsewhere, true, false},
        {"CN 127.0.0.1, DNS elsewhere, by address", GatewayIdentity::CommonNameAddressNamesElsewhere, false, false},
        {"CN localhost, IP 127.0.0.1 only, by name", GatewayIdentity::CommonNameLocalhostAddressOnly, true, false},
        {"CN localhost, IP 127.0.0.1 only, by address", GatewayIdentity::CommonNameLocalhostAddressOnly, false, true},
        {"CN localhost, no subjectAltName, by name", GatewayIdentity::CommonNameLocalhostOnly, true, true},
        {"CN localhost, no subjectAltName, by address", GatewayIdentity::CommonNameLocalhostOnly, false, false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackGateway gateway(c.identity);
        std::string const url = c.byName ? gateway.localhostUrl("/svc") : gateway.url("/svc");
        auto const context = clientContext(url);
        auto const result = loopback::postRaw(context.get(), url, testAction, testBody);
        // The comparison is between two booleans, so the engine's code is added to the message to
        // show why an exchange failed.
        EXPECT_EQ(c.accepted, result.code == SOAP_OK) << result.code;
        ASSERT_TRUE(gateway.waitForIdle());
        // A refused certificate must also mean that no request was sent, not merely that the call
        // returned an error.
        EXPECT_EQ(c.accepted ? 1u : 0u, gateway.requestCount());
    }
}

// The engine's own check lets a matching CN stand in even beside other names: only the check
// in the handshake refuses such a certificate.
TEST_F(TlsTest, EngineHostCheckAloneAcceptsACommonNameBesideOtherNames)
{
    for (GatewayIdentity const identity :
         {GatewayIdentity::CommonNameLocalhostNamesElsewhere, GatewayIdentity::CommonNameAddressNamesElsewhere})
    {
        LoopbackGateway gateway(identity);
        // Picks the form of the URL that matches the certificate's CN, so the CN is the only name
        // that could make the host check succeed.
        std::string const url = identity == GatewayIdentity::CommonNameLocalhostNamesElsewhere
                                    ? gateway.localhostUrl("/svc")
                                    : gateway.url("/svc");
        auto const context = loopback::makeEngineContext();
        // Uses the same flags and CA file as the client but bypasses setUpGsoapEngine, so what
        // that function adds beyond them is absent. These two identities are refused in the test
        // above and accepted here, which places the refusal in that added check.
        ASSERT_EQ(SOAP_OK, soap_ssl_client_context(context.get(), ServerClient::tlsClientFlags(), nullptr, nullptr,
                                                   ServerClient::tlsCaFile(), nullptr, nullptr));
        gsoap::setGsoapDefaultTimeouts(context.get());
        EXPECT_EQ(SOAP_OK, loopback::postRaw(context.get(), url, testAction, testBody).code) << url;
    }
}

} // namespace
