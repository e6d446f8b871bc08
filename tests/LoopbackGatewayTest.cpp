/*
 * Drives the loopback gateway with real gSOAP posts and one bare socket, then checks what came
 * back and what the gateway recorded. The helpers build an engine context for a URL and reduce a
 * reply to the name of its body element, so that tests can tell replies apart by name. Two tests
 * destroy the gateway while a client is still connected, and poll its counters first so that the
 * client is known to have arrived. The last test needs no gateway and checks namespace-aware
 * queries on XML text.
 */
#include "GsoapEngineSetup.h"

#include <CertificateWorkspace.h>
#include <GsoapDefaults.h>
#include <LoopbackGateway.h>
#include <RawEngineExchange.h>
#include <XmlQuery.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <string>

using loopback::GatewayReply;
using loopback::LoopbackGateway;
using loopback::RecordedRequest;
using loopback::XmlQuery;

namespace
{

// Builds a context with the clients' own engine setup for the given URL. The output mode decides
// whether the body goes out with a length or in chunks.
loopback::EngineContext verifyingContext(std::string const& url, int outputMode = SOAP_IO_DEFAULT)
{
    loopback::EngineContext context = loopback::makeEngineContext(outputMode);
    ServerClient::setUpGsoapEngine(context.get(), url, "LoopbackGatewayTest");
    return context;
}

// Posts a small body under the given action and returns the name of the reply's body element,
// "first" for "<first/>". Each call uses its own context, so no engine state passes between calls.
// A failed post is reported, but the function still returns.
std::string replyElement(LoopbackGateway const& gateway, std::string const& action)
{
    auto const context = verifyingContext(gateway.url("/svc"));
    auto const result = loopback::postRaw(context.get(), gateway.url("/svc"), action, "<ping/>");
    EXPECT_EQ(SOAP_OK, result.code) << action;
    return result.bodyElement;
}

TEST(LoopbackGatewayTest, AnswersFromTheQueueThenTheHandlerThenTheDefault)
{
    // Declared before the gateway, so it is destroyed after it.
    loopback::CertificateWorkspace const workspace;
    LoopbackGateway gateway;
    gateway.setDefaultReply(GatewayReply::soapEnvelope("<fallback/>"));
    gateway.enqueue(GatewayReply::soapEnvelope("<first/>"));
    gateway.enqueue(GatewayReply::soapEnvelope("<second/>"));
    // The handler computes its answer from the request, as a service simulator would.
    gateway.setHandler([&gateway](RecordedRequest const& request) {
        std::string const action = request.soapAction().value_or("");
        // Takes what follows the last slash, "Settle" from "urn:test/Settle". Without a slash,
        // rfind gives npos, adding 1 wraps to 0, and the whole action is used.
        std::string const operation = action.substr(action.rfind('/') + 1);
        // The handler asks the gateway itself for the count while a request is being answered, so
        // the gateway must allow such a call from inside its handler.
        return GatewayReply::soapEnvelope("<" + operation + "Response n=\"" +
                                          std::to_string(gateway.requestCount()) + "\"/>");
    });

    // The queued replies come first and in order, although a handler is set; the third call finds
    // the queue empty and reaches the handler.
    EXPECT_EQ("first", replyElement(gateway, "urn:test/Authorize"));
    EXPECT_EQ("second", replyElement(gateway, "urn:test/Authorize"));
    EXPECT_EQ("SettleResponse", replyElement(gateway, "urn:test/Settle"));
    // An empty handler takes the old one away, which leaves the default reply for the next
    // request.
    gateway.setHandler({});
    EXPECT_EQ("fallback", replyElement(gateway, "urn:test/Settle"));

    auto const requests = gateway.requests();
    // An assertion and not an expectation, because the next line reads the third element.
    ASSERT_EQ(4u, requests.size());
    EXPECT_EQ("urn:test/Settle", requests[2].soapAction());
    gateway.clearRequests();
    EXPECT_EQ(0u, gateway.requestCount());
}

TEST(LoopbackGatewayTest, RecordsTheSameRequestWhetherSentWithLengthOrChunked)
{
    loopback::CertificateWorkspace const workspace;
    std::string const body = "<Envelope xmlns=\"urn:test\"><Body>" + std::string(20000, 'x') + "</Body></Envelope>";
    LoopbackGateway gateway;
    // The order of the modes matters: the checks below take the first recorded request as the one
    // with a length and the second as the chunked one.
    for (int const mode : {SOAP_IO_DEFAULT, SOAP_IO_CHUNK})
    {
        auto const context = verifyingContext(gateway.url("/a/b?q=1"), mode);
        EXPECT_EQ(SOAP_OK, loopback::postRaw(context.get(), gateway.url("/a/b?q=1"), "urn:test/Op", body).code);
    }
    auto const requests = gateway.requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_FALSE(requests[0].chunked);
    EXPECT_TRUE(requests[1].chunked);
    for (RecordedRequest const& request : requests)
    {
        EXPECT_EQ("POST", request.method);
        // The target keeps the query, while path() drops it.
        EXPECT_EQ("/a/b?q=1", request.target);
        EXPECT_EQ("/a/b", request.path());
        // The recorded body must be free of chunk framing, so both requests compare equal to what
        // was sent.
        EXPECT_EQ(body, request.body);
        EXPECT_EQ("urn:test/Op", request.soapAction());
        // Header names are looked up without regard to case, and an absent header gives no value
        // rather than an empty one.
        EXPECT_EQ(request.header("SOAPAction"), request.header("soapaction"));
        EXPECT_NE(std::nullopt, request.header("CONTENT-TYPE"));
        EXPECT_EQ(std::nullopt, request.header("X-Not-Sent"));
    }
}

// Polls for about five seconds, 500 rounds of 10 ms, and returns as soon as the condition holds.
// The condition is evaluated again for the result, so it must be repeatable and free of side
// effects.
template <typename Condition>
bool eventually(Condition const& condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

// The destructor must wait neither for a client that connected and went silent nor for a
// scripted delay while the client still listens; a hang here is a test time-out.
TEST(LoopbackGatewayTest, StopsWhileAClientHoldsASilentConnection)
{
    // Held by pointer so that the test can destroy the gateway at a chosen moment, with the
    // client's socket still open.
    auto gateway = std::make_unique<LoopbackGateway>();
    int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(gateway->port()));
    ASSERT_EQ(0, ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address));
    // Without this wait the gateway could be destroyed before it had taken the connection, and the
    // case would not be tested.
    EXPECT_TRUE(eventually([&] { return gateway->connectionCount() == 1; }));
    gateway.reset();
    ::close(fd);
}

TEST(LoopbackGatewayTest, StopsDuringADelayedReplyAndTheClientSeesTheConnectionEnd)
{
    loopback::CertificateWorkspace const workspace;
    auto gateway = std::make_unique<LoopbackGateway>();
    // The delay is far longer than the client's two-minute receive timeout, so this reply cannot
    // arrive within the test.
    gateway->enqueue(GatewayReply::soapEnvelope("<late/>").withDelay(std::chrono::minutes(10)));
    std::string const url = gateway->url("/svc");
    auto const context = verifyingContext(url);
    // In gSOAP a positive value is in seconds. It is set long so that the call ends because the
    // gateway goes away, not because the client gives up.
    context->recv_timeout = 120;
    // The post blocks, so it runs on its own thread. It uses the context and the URL by reference,
    // and both outlive it because get() below waits for it.
    auto client = std::async(std::launch::async, [&] {
        return loopback::postRaw(context.get(), url, "urn:test/Op", "<ping/>").code;
    });
    EXPECT_TRUE(eventually([&] { return gateway->requestCount() == 1; }));
    gateway.reset();
    EXPECT_NE(SOAP_OK, client.get());
}

TEST(XmlQueryTest, AnswersByNamespaceWhateverPrefixesTheSenderChose)
{
    // Two spellings of one message: the first uses prefixes throughout, the second default
    // namespaces that are declared again further down. Every check in the loop must give the same
    // result for both.
    char const* const documents[] = {
        R"(<e:Envelope xmlns:e="urn:env" xmlns:s="urn:svc" xmlns:m="urn:msg" xmlns:i="urn:xsi">
             <e:Body><s:Op><s:request i:type="m:Req"><m:Id>7</m:Id><m:Id>8</m:Id></s:request></s:Op></e:Body>
           </e:Envelope>)",
        R"(<Envelope xmlns="urn:env"><Body><Op xmlns="urn:svc"><request xmlns:x="urn:xsi" xmlns:y="urn:msg"
             x:type="y:Req"><Id xmlns="urn:msg">7</Id><y:Id>8</y:Id></request></Op></Body></Envelope>)",
    };
    for (char const* const text : documents)
    {
        XmlQuery const xml(text);
        ASSERT_TRUE(xml.parsed()) << xml.parseError();
        EXPECT_EQ(1u, xml.count("urn:svc", "Op"));
        EXPECT_EQ(2u, xml.count("urn:msg", "Id"));
        // With two matching elements, 7 and 8, the text is that of the first.
        EXPECT_EQ("7", xml.text("urn:msg", "Id"));
        EXPECT_EQ(std::nullopt, xml.text("urn:other", "Id"));
        EXPECT_EQ(2u, xml.countInNamespace("urn:msg"));  // a QName inside an attribute value is no name
        EXPECT_EQ(1u, xml.countInNamespace("urn:xsi"));  // the type attribute
        auto const body = xml.first("urn:env", "Body");
        ASSERT_EQ(1u, XmlQuery::childElements(body).size());
        auto const request = xml.first("urn:svc", "request");
        auto const type = XmlQuery::attribute(request, "urn:xsi", "type");
        ASSERT_TRUE(type);
        // The prefix in the value is resolved where the request element stands: m:Req in the first
        // document and y:Req in the second both give urn:msg.
        EXPECT_EQ((loopback::QualifiedName{"urn:msg", "Req"}), XmlQuery::resolveValue(request, *type));
        EXPECT_EQ(2u, XmlQuery::childElements(request, "urn:msg", "Id").size());
    }
    EXPECT_FALSE(XmlQuery("<a><b></a>").parsed());
}

} // namespace
