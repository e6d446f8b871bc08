// Settling a payment end to end: the online client against the loopback HTTPS gateway, whose
// settlement service recomputes every request's signature.

#include "EftSettlementRequestTestPayments.h"
#include "OnlineClientChecks.h"
#include "RecordingCommunicationsManager.h"
#include "ScopedEngineTimeouts.h"
#include "TestMerchant.h"

#include <EftSettlementRequest.h>
#include <GsoapSettlementProxy.h>
#include <GsoapSettlementServerClient.h>
#include <RequestAuthenticator.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <Log.h>
#include <LoopbackGateway.h>
#include <SettlementGatewayService.h>

#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace ServerClient;
using loopback::GatewayReply;
using loopback::LoopbackGateway;
using loopback::SettlementAnswer;
using loopback::SettlementGatewayService;

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

// Settles payments through a client or a bare proxy and compares the records each attempt leaves:
// the returned response, what the gateway or its service saw, the failures the manager was told
// of, and the captured log. Answers come from two places: a scripted service answer goes through
// signature checking, while a reply queued on the gateway is sent without reaching the service.
// Tables of cases share one fixture, so their loops clear a record or note its size before
// settling. Log line order matters too, since several checks compare line positions.
static_assert(!std::is_copy_constructible_v<GsoapSettlementProxy> && !std::is_copy_assignable_v<GsoapSettlementProxy>,
              "a copy would share the engine context and the endpoint pointer");
// Convertibility, unlike constructibility, fails if the constructor becomes explicit. The tests
// below initialise proxies directly, so only this assertion guards the implicit form.
static_assert(std::is_convertible_v<std::string const&, GsoapSettlementProxy>,
              "host code may initialise a proxy straight from the endpoint URL");
static_assert(!std::is_copy_constructible_v<GsoapSettlementServerClient> &&
                  !std::is_copy_assignable_v<GsoapSettlementServerClient>,
              "a copy would share the proxy's engine context");

namespace
{
// The service checks signatures with this key while the client signs with kSignature. Both must
// describe the same merchant, or signatureValid turns false.
std::string const& kMerchantKey = TestMerchant::kKey;
MerchantStoreSignature const& kSignature = TestMerchant::kSignature;
// Matched literally, number included, so a change to the scope text or number in the logged prefix
// breaks the tests that use it.
char const kScope[] = "SocketEftSettlementServerClient::settle:115";

class OnlineSettlement : public ::testing::Test
{
protected:
    OnlineSettlement() : service(kMerchantKey)
    {
        gateway.setHandler(service.handler());
        // Lets the manager note how many lines exist when a failure reaches it. With three lines
        // logged, indexes 0 to 2, it notes 3, which is the index of the next line. Equality with
        // firstLineWith therefore proves that the notification came directly before that line.
        manager.logLineCount = [this] { return log.lines().size(); };
    }

    std::string endpoint() const { return gateway.url("/SettlementEntryPointService.svc"); }

    // The client lives for one call, so no engine state carries over from one case to the next.
    EftSettlementResponse settleOnce(Payments::IPayment const& toSettle)
    {
        GsoapSettlementServerClient client(manager, endpoint());
        return client.settle(toSettle, kSignature);
    }
    EftSettlementResponse settleOnce() { return settleOnce(payment); }

    // Members are built in declaration order and destroyed in reverse. The log comes first, so it
    // is already capturing while the others are set up and is still there while they are torn
    // down.
    CapturingLogSink log{LOG_TRACE};
    ScopedEngineTimeouts const timeouts{ScopedEngineTimeouts::quick()};
    loopback::CertificateWorkspace workspace;
    LoopbackGateway gateway;
    SettlementGatewayService service;
    RecordingCommunicationsManager manager;
    Eft::Payment const payment = EftSettlementRequestTestPayments::settlementPayment();
};

// The response times used here, such as 0.125, 0.25 and 1.5, are exact in binary, which lets the
// tests compare doubles with EXPECT_EQ. A nullopt code differs from 0: the answer then carries a
// result without any error code.
SettlementAnswer answered(std::optional<int> errorCode, std::string message = {}, double responseTime = 0.125)
{
    SettlementAnswer answer;
    answer.errorCode = errorCode;
    answer.errorMessage = std::move(message);
    answer.responseTime = responseTime;
    return answer;
}

// An answer lacking the whole result is expected to give -1, whereas a result that merely lacks
// its error code counts as success with 0.
SettlementAnswer withoutResult()
{
    SettlementAnswer answer;
    answer.withResult = false;
    return answer;
}

// Cash: a payment of the host that is not an EFT payment.
class CashPayment : public Payments::IPayment
{
public:
    std::string getId() const override { return "cash-7"; }
};

// The host's EFT payment whose country query fails as the host's own code may fail.
class FailingPayment : public Eft::Payment
{
public:
    FailingPayment(Eft::Payment const& payment, std::function<void()> fail) : Eft::Payment(payment), fail_(std::move(fail))
    {
    }
    // The failure fires only when settle asks for the country. If that query were dropped, the
    // tests relying on this class would see an ordinary settlement instead.
    int getCountryId() const override
    {
        fail_();
        return Eft::Payment::getCountryId();
    }

private:
    std::function<void()> fail_;
};

using HostFaultText = boost::error_info<struct HostFaultTextTag, std::string>;
// What a host library built on Boost may throw: a boost::exception that is no std::exception.
struct HostStoreFault : virtual boost::exception
{
};
} // namespace

TEST_F(OnlineSettlement, GatewayAnswersBecomeTheResponse)
{
    struct Case
    {
        char const* name;
        SettlementAnswer answer;
        int errorCode;
        char const* errorMessage;
        double responseTime;
        // The exact list the manager must have received. Refusal and notification are separate:
        // code 5 and a missing result notify with 0, while code 99 is logged as a failure yet
        // notifies nobody.
        std::vector<int> notifications;
        // As the "response has error" line shows the message.
        char const* loggedMessage;
    };
    Case const cases[] = {
        {"settled", answered(0, "Settled", 1.5), 0, "Settled", 1.5, {}, ""},
        {"refused", answered(5, "Card expired", 0.25), 5, "Card expired", 0.25, {0}, "Card expired"},
        {"refused, no notification", answered(99, "Duplicate settlement"), 99, "Duplicate settlement", 0.125, {},
         "Duplicate settlement"},
        {"refused with control characters", answered(5, "Card expired\nSETTLED\x1b[2J\xC2\x9B"), 5,
         "Card expired\nSETTLED\x1b[2J\xC2\x9B", 0.125, {0}, "Card expired\\nSETTLED\\x1B[2J\\u009B"},
        {"no error code is success", answered(std::nullopt, "", 2.0), 0, "", 2.0, {}, ""},
        {"no result", withoutResult(), -1, "", 0.0, {0}, ""},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        manager.failures.clear();
        // The service's list grows over the whole test, so each case counts from here. In the
        // third case before is 2 and the size afterwards must be 3.
        std::size_t const before = service.seen().size();
        service.script(c.answer);

        EftSettlementResponse const response = settleOnce();

        EXPECT_EQ(response.getErrorCode(), c.errorCode);
        EXPECT_EQ(response.getErrorMessage(), c.errorMessage);
        EXPECT_EQ(response.getResponseTime(), c.responseTime);
        EXPECT_EQ(response.getMerchantPaymentReference(), "");
        EXPECT_EQ(manager.failures, c.notifications);

        auto const seen = service.seen();
        // Must stay an ASSERT: it leaves the test before back() could be called on an empty list.
        ASSERT_EQ(seen.size() - before, 1u) << "exactly one attempt";
        loopback::SignedRequestFacts const& request = seen.back();
        EXPECT_TRUE(request.signatureValid);
        // A failed answer also logs that the send attempts are used up, yet the one request sent
        // is numbered 1, so nothing is retried.
        EXPECT_EQ(request.sendAttempt, 1);
        EXPECT_EQ(request.requestType, "SettlementRequest");
        EXPECT_EQ(request.merchantStoreId, 3456);
        EXPECT_EQ(request.merchantSignatureKeyId, 12);
        EXPECT_EQ(request.reference, "merchant-ref-1");
        EXPECT_EQ(request.soapAction, service.namespaces().service + "/ISettlementEntryPointService/Settle");

        EXPECT_EQ(log.count("SETTLEMENT TX"), 1u);
        EXPECT_EQ(log.count("SETTLEMENT RX"), 1u);
        EXPECT_TRUE(log.contains("SETTLEMENT TX", LOG_INFO));
        EXPECT_TRUE(log.contains("SETTLEMENT RX", LOG_INFO));
        EXPECT_TRUE(log.contains("Pre Gsoap Settle:", LOG_TRACE));
        EXPECT_TRUE(log.contains(":Post Gsoap Settle, retval = 0", LOG_TRACE));
        EXPECT_EQ(log.count("gSOAP error"), 0u);
        // Covers -1 as well as the gateway's own codes. An exchange that completes without a
        // result is therefore also expected to log the "response has error" line.
        bool const failed = c.errorCode != 0;
        EXPECT_EQ(log.count("Max send attempts exceeded, response still failed"), failed ? 1u : 0u);
        if (!c.notifications.empty())
        {
            // The manager hears of the failure first, then the line says so.
            EXPECT_EQ(manager.lastFailureAtLine, log.firstLineWith("Max send attempts exceeded, response still failed"))
                << log.joined();
        }
        // Compares presence with failed, so a success must not log this line. The text stops
        // before the response time's value, leaving its number format unchecked.
        EXPECT_EQ(log.contains("GsoapSettlementProxy::settle, response has error : MerchantPayment Reference : , "
                               "ErrorCode : " + std::to_string(c.errorCode) + ", ErrorMessage : " + c.loggedMessage +
                                   ", ResponseTime : ",
                               LOG_INFO),
                  failed)
            << log.joined();
    }
    // Checked after the loop, so it covers every case above.
    EXPECT_EQ(manager.connects, 0) << "settle must not connect by itself";
}

TEST_F(OnlineSettlement, BrokenExchangesGiveTheUnansweredResponse)
{
    struct Case
    {
        char const* name;
        GatewayReply reply;
    };
    Case const cases[] = {
        {"SOAP fault", GatewayReply::soapFault("s:Server", "Settlement unavailable")},
        {"connection closed mid-reply", GatewayReply::soapEnvelope("<x/>").closedAfter(25)},
        // Beyond the one-second receive time-out.
        {"stalled gateway", GatewayReply::soapEnvelope("<x/>").withDelay(std::chrono::seconds(4))},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empties the gateway's own record, so the count below can be compared with 1 directly
        // instead of with a baseline.
        gateway.clearRequests();
        // The queued reply takes the place of the service's answer for the next request.
        gateway.enqueue(c.reply);
        manager.failures.clear();
        log.clear();

        EftSettlementResponse const response = settleOnce();

        EXPECT_EQ(response.getErrorCode(), -1);
        EXPECT_EQ(response.getErrorMessage(), "");
        EXPECT_EQ(gateway.requestCount(), 1u);
        EXPECT_EQ(manager.failures, std::vector<int>{0});
        EXPECT_EQ(log.count("gSOAP error"), 1u) << log.joined();
        EXPECT_EQ(log.count(":Post Gsoap Settle, retval = "), 1u);
        // The count above accepts any return code. Ruling out 0 here shows that the engine
        // reported an error, without tying the test to a particular code.
        EXPECT_FALSE(log.contains(":Post Gsoap Settle, retval = 0")) << log.joined();
        // The engine's code is reported before the host's account of the failure.
        EXPECT_LT(log.firstLineWith("Pre Gsoap Settle:"), log.firstLineWith(":Post Gsoap Settle, retval = "));
        EXPECT_LT(log.firstLineWith(":Post Gsoap Settle, retval = "), log.firstLineWith("gSOAP error"));
        EXPECT_FALSE(log.contains("response has error")) << "the engine's failure is not the gateway's answer";
        EXPECT_EQ(log.count("Max send attempts exceeded, response still failed"), 1u);
        EXPECT_EQ(manager.lastFailureAtLine, log.firstLineWith("Max send attempts exceeded, response still failed"));
        // The receive line is expected even though no usable answer arrived.
        EXPECT_EQ(log.count("SETTLEMENT RX"), 1u);
    }
}

TEST_F(OnlineSettlement, MissingCaFileIsLoggedAndNothingIsSentToAnUnverifiedPeer)
{
    // The file has to go before the client is built, because the SSL error is expected in the log
    // straight after construction, before settle runs.
    workspace.removeCa();
    GsoapSettlementServerClient client(manager, endpoint());
    EXPECT_TRUE(log.contains("GsoapSettlementProxy SSL error", LOG_TRACE));

    EftSettlementResponse const response = client.settle(payment, kSignature);

    EXPECT_EQ(response.getErrorCode(), -1);
    // The gateway works concurrently with the test, so it must come to rest before a count of zero
    // means anything. Requests are counted rather than connections, since a handshake may begin
    // and then fail.
    ASSERT_TRUE(gateway.waitForIdle());
    EXPECT_EQ(gateway.requestCount(), 0u);
    EXPECT_EQ(manager.failures, std::vector<int>{0});
    EXPECT_EQ(log.count("gSOAP error"), 1u);
}

TEST_F(OnlineSettlement, NonEftPaymentIsRefusedWithoutConnecting)
{
    EftSettlementResponse const response = settleOnce(CashPayment());

    EXPECT_EQ(response.getErrorCode(), -1);
    EXPECT_TRUE(log.contains(std::string(kScope) + " exception: payment is not of dynamic type EftPayment", LOG_ERROR))
        << log.joined();
    EXPECT_FALSE(log.contains("SETTLEMENT TX"));
    EXPECT_FALSE(log.contains("SETTLEMENT RX"));
    EXPECT_EQ(gateway.connectionCount(), 0u);
    // A payment refused before sending is a local matter: the manager hears nothing, unlike after
    // a failed exchange.
    EXPECT_TRUE(manager.failures.empty());
}

// Whatever the host's own queries throw stays inside settle: the terminal's thread goes on.
TEST_F(OnlineSettlement, ThrowingHostQueriesAreLoggedAndGiveTheUnansweredResponse)
{
    struct Case
    {
        char const* name;
        std::function<void()> fail;
        char const* logged;
    };
    // The rows need different handlers: HostStoreFault is not a std::exception, and the thrown int
    // 7 carries no text, so only a catch-all can take it and log a fixed phrase.
    Case const cases[] = {
        {"std::exception", [] { throw std::runtime_error("payment store locked"); }, "payment store locked"},
        {"boost::exception", [] { throw HostStoreFault() << HostFaultText("payment record unreadable"); },
         "payment record unreadable"},
        {"anything else", [] { throw 7; }, "unknown exception"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        FailingPayment const failing(payment, c.fail);

        // Declared outside the macro so that the assigned value is still in scope for the checks
        // after it.
        EftSettlementResponse response;
        ASSERT_NO_THROW(response = settleOnce(failing));

        EXPECT_EQ(response.getErrorCode(), -1);
        EXPECT_EQ(log.count(kScope), 1u) << log.joined();
        EXPECT_TRUE(log.contains(c.logged, LOG_ERROR)) << log.joined();
        EXPECT_FALSE(log.contains("SETTLEMENT TX"));
    }
    // Neither the connections nor the failures are cleared in the loop, so these two checks hold
    // for all three cases together.
    EXPECT_EQ(gateway.connectionCount(), 0u);
    EXPECT_TRUE(manager.failures.empty());
}

TEST_F(OnlineSettlement, ConnectAndDisconnectOnlyForwardToTheManager)
{
    GsoapSettlementServerClient client(manager, endpoint());
    OnlineClientChecks::expectConnectOnlyForwards(client, manager, log, "GsoapSettlementServerClient");
    // Building the client, connecting and disconnecting must all leave the network untouched.
    EXPECT_EQ(gateway.connectionCount(), 0u);
}

TEST_F(OnlineSettlement, ProxyRefusesARequestWithoutSettlementData)
{
    GsoapSettlementProxy proxy(endpoint());

    // A default-built request has no data to convert, so the proxy must give up before its engine
    // call, which the absent "Pre Gsoap Settle:" line confirms.
    EftSettlementResponse const response = proxy.settle(EftSettlementRequest());

    EXPECT_EQ(response.getErrorCode(), -1);
    EXPECT_TRUE(log.contains("GsoapSettlementProxy::settle:82 exception: conversion to gsoap settlement request failed",
                             LOG_ERROR))
        << log.joined();
    EXPECT_FALSE(log.contains("Pre Gsoap Settle:"));
    EXPECT_EQ(gateway.connectionCount(), 0u);
}

TEST_F(OnlineSettlement, NoLogLineCarriesSecrets)
{
    // With a higher threshold the trace lines would never be captured, and the search for secrets
    // could pass without having looked at them.
    ASSERT_EQ(GetGlobalLogConfig().threshold, LOG_TRACE);
    // Every kind of request with secrets of its own: a chip card's data, and the merchant token
    // of a payment on file.
    for (auto const mode : {Payments::CaptureModeType::IntegratedCircuitCard, Payments::CaptureModeType::AccountOnFile})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        log.clear();
        std::size_t const before = service.seen().size();
        Eft::Payment const paying = EftSettlementRequestTestPayments::settlementPayment(mode);
        // Every path that logs: settled, refused, a fault, a refused endpoint, a throwing host
        // query.
        settleOnce(paying);
        service.script(answered(5, "Card expired"));
        settleOnce(paying);
        gateway.enqueue(GatewayReply::soapFault("s:Server", "boom"));
        settleOnce(paying);
        GsoapSettlementServerClient(manager, "").settle(paying, kSignature);
        settleOnce(FailingPayment(paying, [] { throw std::runtime_error("payment store locked"); }));

        std::vector<std::string> secrets = OnlineClientChecks::paymentSecrets(paying);
        secrets.push_back(kMerchantKey);
        auto const seen = service.seen();
        // Five settlements are made but two reach the service, the settled and the refused one.
        // The fault is answered by the gateway itself, and the last two never get that far.
        ASSERT_EQ(seen.size() - before, 2u);
        // Signatures arise while settling, so they can only be collected afterwards from what the
        // service received, starting at this round's baseline.
        for (std::string const& signature : OnlineClientChecks::signaturesSeen(seen, before))
            secrets.push_back(signature);
        // Guards against an empty pass: a log without any lines would carry no secrets either.
        ASSERT_TRUE(log.contains("SETTLEMENT TX"));
        OnlineClientChecks::expectNoLineCarries(log, secrets);
    }
}

TEST_F(OnlineSettlement, LongLivedProxyKeepsItsEngineMemoryFlat)
{
    GsoapSettlementProxy proxy(endpoint());
    EftSettlementRequest request(payment);
    RequestAuthenticator authenticator(kSignature, request.getType());
    // One proxy serves every round, so anything the engine fails to release after a call would add
    // up in its context.
    OnlineClientChecks::expectFlatEngineMemory(
        proxy.engineContext(),
        [&] {
            request.setSendAttempts(1);
            // Each round is stamped and signed anew, after the attempt number is set, as the
            // service checks every request's signature.
            request.setAuthenticationDetails(authenticator.stampAndSign());
            // Inside a lambda, ASSERT returns from that round only. It also requires the lambda to
            // return void.
            ASSERT_FALSE(proxy.settle(request).hasError());
        },
        200);
}
