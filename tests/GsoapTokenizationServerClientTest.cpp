// The online tokenization client end to end: a real HTTPS gateway on loopback with certificates
// made for the run, which recomputes every request's signature and answers as the service does.

#include "OnlineClientChecks.h"
#include "RecordingCommunicationsManager.h"
#include "ScopedEngineTimeouts.h"
#include "TestMerchant.h"
#include "WireTestSupport.h"

#include <GsoapTokenizationProxy.h>
#include <GsoapTokenizationServerClient.h>
#include <RequestAuthenticator.h>
#include <TokenizationRequest.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <Log.h>
#include <LoopbackGateway.h>
#include <TokenizationGatewayService.h>
#include <XmlQuery.h>

#include <boost/exception/exception.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace ServerClient;
using loopback::GatewayReply;
using loopback::LoopbackGateway;
using loopback::TokenizationAnswer;
using loopback::TokenizationGatewayService;
namespace Payments = TransactionProcessor::Payments;

static_assert(!std::is_copy_constructible_v<GsoapTokenizationProxy> && !std::is_copy_assignable_v<GsoapTokenizationProxy>,
              "a copy would share the engine context and the endpoint pointer");
static_assert(std::is_convertible_v<std::string const&, GsoapTokenizationProxy>,
              "host code may initialise a proxy straight from the endpoint URL");
static_assert(!std::is_copy_constructible_v<GsoapTokenizationServerClient> &&
                  !std::is_copy_assignable_v<GsoapTokenizationServerClient>,
              "a copy would share the proxy's engine context");

namespace
{
std::string const& kMerchantKey = TestMerchant::kKey;
MerchantStoreSignature const& kSignature = TestMerchant::kSignature;

// Later tests look for these values again: in the request body, as a length in the trace lines and
// as secrets that must not be logged. The encrypted data has 32 characters.
std::shared_ptr<Payments::CardDetails> rsaCard()
{
    auto card = std::make_shared<Payments::CardDetails>();
    card->setCardCollectionId(9);
    card->setEncryptedCardData("3F9A0C41D2E8B7765A0C1E29F4B3D8A1");
    card->setEncryptionKeyInitializationVector("A1B2C3D4E5F60718");
    card->setEncryptedCardDataFormatType(Payments::EncryptedCardDataFormatType::Standard);
    card->setEncryptionType(Payments::EncryptionType::Rsa);
    card->setEncryptionKeyId("TOKEN-KEY-0042");
    card->setStartDateMM("04");
    card->setStartDateYY("22");
    card->setIssueNumber("01");
    return card;
}

// Tokenization reads nothing of a payment but its card details, whatever kind it is.
class CardPayment : public Payments::IPayment
{
public:
    // A null card is accepted and stands for a payment without card details.
    explicit CardPayment(std::shared_ptr<Payments::CardDetails> card) : card_(std::move(card)) {}
    std::string getId() const override { return "card-payment-1"; }
    std::shared_ptr<Payments::CardDetails> getCardDetails() const override { return card_; }

private:
    std::shared_ptr<Payments::CardDetails> card_;
};

// A host payment whose card-details query throws what it is given.
class ThrowingPayment : public Payments::IPayment
{
public:
    explicit ThrowingPayment(std::function<void()> raise) : raise_(std::move(raise)) {}
    std::string getId() const override { return "throwing-payment"; }
    std::shared_ptr<Payments::CardDetails> getCardDetails() const override
    {
        raise_();
        return nullptr;
    }

private:
    std::function<void()> raise_;
};

// Carries no text and has no std::exception base, so the test can look for nothing but the type's
// name in the log.
struct BoostOnlyError : virtual boost::exception
{
};

// Builds expected log text with the response's own stream operator. Such a check proves that the
// log carries this form, not that the form is right; the literal JSON in the first test covers
// that.
std::string jsonFormOf(TokenizationResponse const& response)
{
    std::ostringstream form;
    form << response;
    return form.str();
}

// A default answer is a full success with token, scheme and starred number, so these are taken out
// to leave an answer that reports just the error.
TokenizationAnswer declined(int errorCode, std::string message)
{
    TokenizationAnswer answer;
    answer.base.errorCode = errorCode;
    answer.base.errorMessage = std::move(message);
    answer.merchantTokenId.clear();
    answer.baseCardSchemeId.reset();
    answer.panStarred.clear();
    return answer;
}

// Declaration order is construction order: the log sink comes first to capture what later members
// cause to be written, and the certificates precede the gateway.
class OnlineTokenization : public ::testing::Test
{
protected:
    OnlineTokenization() : service(kMerchantKey)
    {
        // Captures this and so reaches service through the fixture; service already exists, as the
        // constructor body runs after all members are built.
        gateway.setHandler([this](loopback::RecordedRequest const& request) { return service.answer(request); });
    }

    std::string endpoint() const { return gateway.url("/TokenizationEntryPointService.svc"); }

    TokenizationResponse tokenizeOnce(Payments::IPayment const& what)
    {
        // A client per call, so no engine state passes from one call to the next.
        GsoapTokenizationServerClient client(manager, endpoint());
        return client.tokenize(what, kSignature);
    }
    TokenizationResponse tokenizeOnce() { return tokenizeOnce(payment); }

    void expectNoManagerCall() const
    {
        EXPECT_EQ(manager.connects, 0);
        EXPECT_EQ(manager.disconnects, 0);
        EXPECT_TRUE(manager.failures.empty());
    }

    CapturingLogSink log{LOG_TRACE};
    ScopedEngineTimeouts const timeouts{ScopedEngineTimeouts::quick()};
    loopback::CertificateWorkspace workspace;
    LoopbackGateway gateway;
    TokenizationGatewayService service;
    RecordingCommunicationsManager manager;
    CardPayment const payment{rsaCard()};
};
} // namespace

TEST_F(OnlineTokenization, SignedRequestIsAnsweredWithTheTokenAndTheAnswerIsLoggedMasked)
{
    // Only the reference and the message are changed; the token, scheme, starred number and time
    // expected below are the service's defaults.
    TokenizationAnswer answer;
    answer.base.reference = "GW-REF-1";
    answer.base.errorMessage = "Tokenized";
    service.script(answer);

    TokenizationResponse const result = tokenizeOnce();

    EXPECT_FALSE(result.hasError());
    EXPECT_EQ(result.getErrorCode(), 0);
    EXPECT_EQ(result.getReference(), "GW-REF-1");
    EXPECT_EQ(result.getErrorMessage(), "Tokenized");
    EXPECT_DOUBLE_EQ(result.getResponseTime(), 0.125);
    EXPECT_EQ(result.getMerchantTokenId(), "MTK-7F3A9C21E4B86D05");
    EXPECT_EQ(result.getBaseCardSchemeId(), 2);
    EXPECT_EQ(result.getStarredPan(), "************0119");

    auto const seen = service.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].signatureValid);
    EXPECT_EQ(seen[0].requestType, "TokenizeRequest");
    EXPECT_EQ(seen[0].sendAttempt, 1);
    EXPECT_FALSE(seen[0].reference) << "no Reference is sent";
    EXPECT_EQ(seen[0].merchantStoreId, 3456);
    EXPECT_EQ(seen[0].merchantSignatureKeyId, 12);
    EXPECT_EQ(seen[0].soapAction, loopback::buildNamespaces().service + "/ITokenizationEntryPointService/Tokenize");
    // Reads the raw body by namespace and element name, so a card field written under the wrong
    // namespace fails even if its value is right.
    loopback::XmlQuery const body(gateway.lastRequest().body);
    std::string const area = loopback::buildNamespaces().area("Halvorex.Tokenization.EntryPoint");
    EXPECT_EQ(body.text(area, "EncryptedCardData"), "3F9A0C41D2E8B7765A0C1E29F4B3D8A1");
    EXPECT_EQ(body.text(area, "EncryptionType"), "Rsa");
    EXPECT_EQ(body.text(area, "EncryptionKeyId"), "TOKEN-KEY-0042");

    EXPECT_EQ(log.count("TOKENIZATION TX"), 1u);
    EXPECT_TRUE(log.contains("TOKENIZATION TX", LOG_INFO));
    // The line wraps the JSON in one more pair of braces, hence the doubled ones. The token is
    // replaced by its length: MTK- and 16 characters give 20.
    EXPECT_TRUE(log.contains("TOKENIZATION RX: {{\n"
                             "    \"TokenizationResponse\": {\n"
                             "        \"ErrorCode\": 0,\n"
                             "        \"ErrorMessage\": \"Tokenized\",\n"
                             "        \"ResponseTime\": 0.125,\n"
                             "        \"MerchantTokenId\": \"*** MerhcantToken Removed ( Length 20 ) ***\",\n"
                             "        \"BaseCardSchemeId\": 2,\n"
                             "        \"StarredPan\": \"************0119\"\n"
                             "    }\n"
                             "}}",
                             LOG_INFO))
        << log.joined();
    EXPECT_FALSE(log.contains("Max send attempts exceeded"));
    EXPECT_FALSE(log.contains("has no MerchantTokenId"));
    expectNoManagerCall();
}

// One attempt is made and its error code comes back as it is. The error line takes the place of
// the RX line, and the closing line about send attempts is written though nothing was repeated.
TEST_F(OnlineTokenization, ErrorAnswerIsReturnedAfterOneAttemptWithoutTellingTheManager)
{
    service.script(declined(5, "Card data could not be decrypted"));

    TokenizationResponse const result = tokenizeOnce();

    EXPECT_EQ(result.getErrorCode(), 5);
    EXPECT_EQ(result.getErrorMessage(), "Card data could not be decrypted");
    EXPECT_EQ(result.getMerchantTokenId(), "");
    EXPECT_EQ(service.seen().size(), 1u) << "tokenization never repeats a request";
    EXPECT_TRUE(log.contains("GsoapTokenizationProxy::tokenize, response has error : " + jsonFormOf(result), LOG_INFO))
        << log.joined();
    EXPECT_TRUE(log.contains("\"ErrorMessage\": \"Card data could not be decrypted\""));
    EXPECT_EQ(log.count("Max send attempts exceeded, response still failed"), 1u);
    EXPECT_TRUE(log.contains("Max send attempts exceeded, response still failed", LOG_INFO));
    EXPECT_FALSE(log.contains("TOKENIZATION RX"));
    expectNoManagerCall();
}

TEST_F(OnlineTokenization, AnswerWithoutErrorCodeIsASuccess)
{
    TokenizationAnswer answer;
    // Leaves the code out of the answer; the client reads that as 0.
    answer.base.errorCode.reset();
    service.script(answer);

    TokenizationResponse const result = tokenizeOnce();

    EXPECT_EQ(result.getErrorCode(), 0);
    EXPECT_EQ(result.getMerchantTokenId(), "MTK-7F3A9C21E4B86D05");
    EXPECT_TRUE(log.contains("TOKENIZATION RX: {" + jsonFormOf(result) + "}", LOG_INFO)) << log.joined();
    EXPECT_FALSE(log.contains("Max send attempts exceeded"));
}

TEST_F(OnlineTokenization, SuccessWithoutTokenStaysASuccessAndIsWarnedOf)
{
    TokenizationAnswer answer;
    // An empty token is no error: the response stays a success and the log gets a warning, with
    // the mask showing length 0.
    answer.merchantTokenId.clear();
    service.script(answer);

    TokenizationResponse const result = tokenizeOnce();

    EXPECT_FALSE(result.hasError());
    EXPECT_EQ(result.getStarredPan(), "************0119");
    EXPECT_TRUE(log.contains("Tokenization answer has no MerchantTokenId", LOG_WARNING)) << log.joined();
    EXPECT_TRUE(log.contains("\"MerchantTokenId\": \"*** MerhcantToken Removed ( Length 0 ) ***\""));
    EXPECT_TRUE(log.contains("TOKENIZATION RX: {", LOG_INFO));
    EXPECT_FALSE(log.contains("Max send attempts exceeded"));
}

TEST_F(OnlineTokenization, AnswerWithoutResultIsAFailure)
{
    TokenizationAnswer answer;
    // Differs from a missing error code: here the whole result is absent and the response has code
    // -1, though the engine reports no error.
    answer.hasResult = false;
    service.script(answer);

    TokenizationResponse const result = tokenizeOnce();

    EXPECT_EQ(result.getErrorCode(), -1);
    EXPECT_TRUE(log.contains("GsoapTokenizationProxy::tokenize, response has error : " + jsonFormOf(result), LOG_INFO));
    EXPECT_EQ(log.count("Max send attempts exceeded, response still failed"), 1u);
    EXPECT_FALSE(log.contains("TOKENIZATION RX"));
    EXPECT_FALSE(log.contains("gSOAP error")) << "the exchange itself succeeded";
    expectNoManagerCall();
}

// The replies bypass the service, so requests are counted at the gateway. The TX line is written
// in spite of the failure, but no RX line follows, whereas settlement writes one in the same
// situation.
TEST_F(OnlineTokenization, BrokenExchangeGivesTheDefaultResponseAndTheEngineError)
{
    struct Case
    {
        char const* name;
        GatewayReply reply;
    };
    Case const cases[] = {
        {"SOAP fault", GatewayReply::soapFault("s:Server", "Tokenization unavailable")},
        {"connection closed mid-reply",
         GatewayReply::soapEnvelope("<TokenizeResponse xmlns=\"" + loopback::buildNamespaces().service + "\"/>")
             .closedAfter(25)},
        {"stalled gateway", GatewayReply().withDelay(std::chrono::seconds(4))}, // beyond the receive time-out
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Sets the request count back, so that 1 below means one attempt for this case.
        gateway.clearRequests();
        gateway.enqueue(c.reply);
        log.clear();

        TokenizationResponse const result = tokenizeOnce();

        EXPECT_EQ(result.getErrorCode(), -1);
        EXPECT_EQ(result.getErrorMessage(), "");
        EXPECT_EQ(result.getResponseTime(), 0.0);
        EXPECT_EQ(gateway.requestCount(), 1u);
        EXPECT_EQ(log.count("gSOAP error"), 1u) << log.joined();
        EXPECT_TRUE(log.contains("TOKENIZATION TX"));
        EXPECT_EQ(log.count("Max send attempts exceeded, response still failed"), 1u);
        EXPECT_FALSE(log.contains("TOKENIZATION RX"));
        expectNoManagerCall();
    }
}

TEST_F(OnlineTokenization, MissingCaFileIsLoggedAndNothingIsSentToAnUnverifiedPeer)
{
    workspace.removeCa();
    GsoapTokenizationServerClient client(manager, endpoint());
    EXPECT_TRUE(log.contains("GsoapTokenizationProxy SSL error", LOG_TRACE));

    TokenizationResponse const result = client.tokenize(payment, kSignature);

    EXPECT_EQ(result.getErrorCode(), -1);
    // Lets the gateway finish with a broken-off handshake, so the zero is not read too early.
    ASSERT_TRUE(gateway.waitForIdle());
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_EQ(log.count("Max send attempts exceeded, response still failed"), 1u);
    expectNoManagerCall();
}

// The missing card is noticed before the first trace line about lengths, so neither a $$ line nor
// a TX line appears. The line about send attempts is absent as well, because no send was tried.
TEST_F(OnlineTokenization, PaymentWithoutCardDetailsSendsNothing)
{
    TokenizationResponse const result = tokenizeOnce(CardPayment(nullptr));

    EXPECT_EQ(result.getErrorCode(), -1);
    EXPECT_EQ(result.getErrorMessage(), "");
    EXPECT_TRUE(log.contains("GsoapTokenizationServerClient::tokenize:99 exception: Payment has no card details"))
        << log.joined();
    EXPECT_FALSE(log.contains("$$"));
    EXPECT_FALSE(log.contains("TOKENIZATION TX"));
    EXPECT_FALSE(log.contains("Max send attempts exceeded"));
    ASSERT_TRUE(gateway.waitForIdle());
    EXPECT_EQ(gateway.connectionCount(), 0u);
    expectNoManagerCall();
}

// The host's payment is outside the library: whatever it throws stays inside tokenize.
TEST_F(OnlineTokenization, AnythingThrownIsLoggedAndTheDefaultResponseReturned)
{
    struct Case
    {
        char const* name;
        std::function<void()> raise;
        char const* logged;
    };
    // The int matches neither kind of exception and can be logged only under a fixed text.
    Case const cases[] = {
        {"std::exception", [] { throw std::logic_error("card store unavailable"); }, "card store unavailable"},
        {"boost::exception only", [] { throw BoostOnlyError(); }, "BoostOnlyError"},
        {"anything else", [] { throw 42; }, "unknown exception"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();

        TokenizationResponse const result = tokenizeOnce(ThrowingPayment(c.raise));

        EXPECT_EQ(result.getErrorCode(), -1);
        // One line per throw shows that the exception is dealt with in one place and not logged
        // twice.
        EXPECT_EQ(log.count("GsoapTokenizationServerClient::tokenize:99 exception: "), 1u) << log.joined();
        EXPECT_TRUE(log.contains(c.logged)) << log.joined();
        EXPECT_FALSE(log.contains("TOKENIZATION TX"));
    }
    EXPECT_EQ(gateway.connectionCount(), 0u);
}

TEST_F(OnlineTokenization, ConnectAndDisconnectOnlyForwardToTheManager)
{
    GsoapTokenizationServerClient client(manager, endpoint());
    OnlineClientChecks::expectConnectOnlyForwards(client, manager, log, "GsoapTokenizationServerClient");
    EXPECT_EQ(gateway.connectionCount(), 0u);
}

TEST_F(OnlineTokenization, ThresholdDecidesWhichLinesAreWritten)
{
    // Derived from the card, so a different test card needs no change here. With 32 characters the
    // first expected line is $$ CARD DETAILS: 32.
    std::string const dataLength = std::to_string(payment.getCardDetails()->getEncryptedCardData().size());
    std::vector<std::string> const lengthLines = {
        "$$ CARD DETAILS: " + dataLength, "$$ ENCRYPTED CARD DATA: " + dataLength,
        "$$ PROXY TOKENIZATION REQUEST CARD DATA: " + dataLength, "$$ GSOAP CARD DATA S: " + dataLength};
    struct Case
    {
        LogLevel threshold;
        bool lengthLines;
        bool exchangeLines;
    };
    // Trace writes both groups, debug and info drop the length lines, and warning drops the
    // exchange lines too.
    for (Case const c : {Case{LOG_TRACE, true, true}, Case{LOG_DEBUG, false, true}, Case{LOG_INFO, false, true},
                         Case{LOG_WARNING, false, false}})
    {
        SCOPED_TRACE(c.threshold);
        // A new sink for each threshold, so the counts below start at zero and cover just the two
        // calls that follow.
        CapturingLogSink sink(c.threshold);
        tokenizeOnce();
        // Used up by the second call, so the first call under the next threshold gets the default
        // success again.
        service.script(declined(5, "Declined"));
        tokenizeOnce();

        for (std::string const& line : lengthLines)
        {
            EXPECT_EQ(sink.count(line), c.lengthLines ? 2u : 0u) << line;
            if (c.lengthLines)
            {
                EXPECT_TRUE(sink.contains(line, LOG_TRACE)) << line;
            }
        }
        // Four lines in two calls make 8; the total also rules out a $$ line that the list does
        // not name.
        EXPECT_EQ(sink.count("$$"), c.lengthLines ? 8u : 0u) << sink.joined();
        if (c.lengthLines)
        {
            // Per call: the client's line, the request's, the send, then the proxy's two.
            std::vector<std::string> expected;
            for (int call = 0; call < 2; ++call)
                expected.insert(expected.end(),
                                {lengthLines[0], lengthLines[1], "TOKENIZATION TX", lengthLines[2], lengthLines[3]});
            std::vector<std::string> written;
            // Other lines are dropped and the order is kept. rfind with position 0 can match only
            // at the start of the line.
            for (auto const& line : sink.lines())
                if (line.text.rfind("$$", 0) == 0 || line.text == "TOKENIZATION TX")
                    written.push_back(line.text);
            EXPECT_EQ(written, expected);
        }
        EXPECT_EQ(sink.count("TOKENIZATION TX"), c.exchangeLines ? 2u : 0u);
        // One success and one decline per threshold: the success writes the RX line, the decline
        // the error line and the one about send attempts.
        EXPECT_EQ(sink.count("TOKENIZATION RX: {"), c.exchangeLines ? 1u : 0u);
        EXPECT_EQ(sink.count("response has error"), c.exchangeLines ? 1u : 0u);
        EXPECT_EQ(sink.count("Max send attempts exceeded, response still failed"), c.exchangeLines ? 1u : 0u);
    }
}

TEST_F(OnlineTokenization, NoLogLineCarriesSecrets)
{
    // Every path that logs: a success, an error answer, a fault, a payment without a card.
    tokenizeOnce();
    service.script(declined(5, "Declined"));
    tokenizeOnce();
    gateway.enqueue(GatewayReply::soapFault("s:Server", "boom"));
    tokenizeOnce();
    tokenizeOnce(CardPayment(nullptr));

    auto const seen = service.seen();
    // Four calls, two requests: the enqueued fault never reaches the service and the payment
    // without a card sends nothing.
    ASSERT_EQ(seen.size(), 2u);
    auto const card = payment.getCardDetails();
    // The default answer's token belongs here because the first call received it.
    std::vector<std::string> secrets = {kMerchantKey, card->getEncryptedCardData(), card->getEncryptionKeyId(),
                                        card->getEncryptionKeyInitializationVector(), TokenizationAnswer().merchantTokenId};
    for (std::string const& signature : OnlineClientChecks::signaturesSeen(seen))
        secrets.push_back(signature);
    ASSERT_EQ(GetGlobalLogConfig().threshold, LOG_TRACE);
    // Makes sure there is something to search; an empty log would pass the check.
    ASSERT_TRUE(log.contains("TOKENIZATION RX: {"));
    OnlineClientChecks::expectNoLineCarries(log, secrets);
}

// The JSON writer escapes what JSON requires; what else a gateway could put into its texts
// (C1 controls, a flood) must not reach the host's log as it came.
TEST_F(OnlineTokenization, GatewayTextsInTheLoggedAnswerAreMadeLoggable)
{
    // UTF-8 for U+009B, which a terminal may take as the start of a control sequence.
    std::string const csi = "\xC2\x9B";
    std::string const message = "Declined" + csi + "2J" + std::string(4000, 'x');
    service.script(declined(5, message));
    TokenizationAnswer forged;
    forged.panStarred = "****" + csi + "31m0119";
    // Scripts queue up: the first call gets the decline, the second this success with its altered
    // starred number.
    service.script(forged);

    TokenizationResponse const declinedResult = tokenizeOnce();
    TokenizationResponse const tokenized = tokenizeOnce();

    EXPECT_EQ(declinedResult.getErrorMessage(), message) << "the host gets the text as it came";
    EXPECT_EQ(tokenized.getStarredPan(), forged.panStarred);
    ASSERT_TRUE(log.contains("response has error"));
    ASSERT_TRUE(log.contains("TOKENIZATION RX: {"));
    std::string const all = log.joined();
    EXPECT_EQ(all.find(csi), std::string::npos);
    // Asks that the run of 4000 characters be broken up or cut, without fixing where; 1000 in a
    // row would already fail.
    EXPECT_EQ(all.find(std::string(1000, 'x')), std::string::npos);
}

TEST_F(OnlineTokenization, LongLivedProxyKeepsItsEngineMemoryFlat)
{
    // Kept over all rounds and called without the client, so that memory left behind by a round
    // adds up in one engine context.
    GsoapTokenizationProxy proxy(endpoint());
    TokenizationRequest request(*payment.getCardDetails());
    RequestAuthenticator authenticator(kSignature, request.getType());
    OnlineClientChecks::expectFlatEngineMemory(
        proxy.engineContext(),
        [&] {
            request.setSendAttempts(1);
            // Signs anew for each round instead of sending the same details again.
            request.setAuthDetails(authenticator.stampAndSign());
            ASSERT_FALSE(proxy.tokenize(request).hasError());
        },
        300);
}
