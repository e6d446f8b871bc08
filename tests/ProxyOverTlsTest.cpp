/*
 * Runs the generated gSOAP client proxy against a loopback gateway and checks both sides of the
 * exchange: the XML the gateway recorded and the objects the proxy read back. A test builds a
 * VerifiedProxy for a gateway address, gives the gateway a queued answer, a default answer or a
 * handler, makes the call, and then inspects the last recorded request. Requests and results are
 * allocated in the proxy's soap context and stay valid until destroy() is called on it. Namespaces
 * are looked up from the context, not written out, so the expectations follow the bindings in use.
 */
#include "GsoapEngineSetup.h"
#include "ScopedEngineTimeouts.h"
#include "WireTestSupport.h"

#include <CertificateWorkspace.h>
#include <GsoapDefaults.h>
#include <LoopbackGateway.h>
#include <XmlQuery.h>

#include "ServerClientBlobClientProxy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using loopback::GatewayReply;
using loopback::LoopbackGateway;
using loopback::RecordedRequest;
using loopback::XmlQuery;
using namespace ServerClientBlob;

namespace
{

std::string const envelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
std::string const xsiNs = "http://www.w3.org/2001/XMLSchema-instance";

// The proxy with its context prepared the way every service wrapper prepares it.
struct VerifiedProxy
{
    // Members are initialised in the order of their declaration, so url has to stay declared
    // before proxy, which is built from its characters. The parameter has been moved from by then,
    // which is why the body uses url. The engine is set up here so that no call can go out on an
    // unprepared context.
    explicit VerifiedProxy(std::string endpoint) : url(std::move(endpoint)), proxy(url.c_str())
    {
        ServerClient::setUpGsoapEngine(proxy.soap, url, "ProxyOverTlsTest");
    }
    // Releases what the context manages before the proxy itself goes. Results obtained through
    // this client must not be read after it leaves scope.
    ~VerifiedProxy() { proxy.destroy(); }

    // The deployment's namespace for a prefix of the bindings' table.
    std::string ns(char const* prefix) const { return WireTest::namespaceOf(proxy.soap, prefix); }

    // Sends one authorization that carries nothing but a reference and returns the gSOAP code. The
    // objects come from the context, so nothing here is deleted by hand, and the result that
    // response points to has the same lifetime.
    int authorize(_Services__AuthorizeResponse& response, char const* reference = "ref-1")
    {
        auto* const request = soap_new_AuthorizationEntryPointMessagesRequest__EftRequest(proxy.soap);
        // Reference is a pointer because the element is optional; the string has to be allocated
        // before it can be assigned.
        request->Reference = soap_new_std__string(proxy.soap);
        *request->Reference = reference;
        auto* const wrapper = soap_new__Services__Authorize(proxy.soap);
        wrapper->request = request;
        // The two null pointers make the proxy use its own endpoint and the SOAP action generated
        // for the operation.
        return proxy.Authorize(nullptr, nullptr, wrapper, response);
    }

    std::string url;
    ClientProxy proxy;
};

// A call of one operation at the proxy's endpoint with an empty request wrapper.
template <typename Call, typename Answer>
std::function<int()> withEmptyWrapper(ClientProxy& proxy,
                                      int (ClientProxy::*operation)(char const*, char const*, Call*, Answer&),
                                      Call* (*newCall)(soap*, int))
{
    // The proxy is held by reference, so the returned function must not outlive it. Each run
    // allocates a new wrapper; the count of -1 asks gSOAP for a single object and not an array.
    // The answer is local, so only the return code reaches the caller.
    return [&proxy, operation, newCall] {
        Answer answer;
        return (proxy.*operation)(nullptr, nullptr, newCall(proxy.soap, -1), answer);
    };
}

// GoogleTest builds a new fixture for each test, so queued answers and request counts start afresh
// and the exact counts in the tests hold in whatever order they run.
class ProxyOverTlsTest : public ::testing::Test
{
protected:
    // An answer in the gateway's own terms, prefixes chosen unlike the client's on purpose.
    static GatewayReply authorizeAnswer(VerifiedProxy const& client, std::string const& result)
    {
        // The result is pasted in as raw XML and may use the prefixes s, m and r declared here. An
        // empty string gives a response element that has no result in it.
        return GatewayReply::soapEnvelope("<s:AuthorizeResponse xmlns:s=\"" + client.ns("Services") + "\" xmlns:m=\"" +
                                          client.ns("MessagingEntryPoint") + "\" xmlns:r=\"" +
                                          client.ns("AuthorizationEntryPointMessagesResponse") + "\">" + result +
                                          "</s:AuthorizeResponse>");
    }

    static gsoap::Timeouts shortTimeouts()
    {
        // Only the receive and transfer limits are changed; the others keep their defaults.
        gsoap::Timeouts timeouts;
        timeouts.receive = 2;
        timeouts.transfer = 10;
        return timeouts;
    }

    // Declaration order matters: the timeouts and the certificate workspace are in place before
    // the gateway is built, and the gateway is destroyed before either of them.
    ScopedEngineTimeouts const timeouts_{shortTimeouts()};
    loopback::CertificateWorkspace const workspace_;
    LoopbackGateway gateway_;
};

TEST_F(ProxyOverTlsTest, AuthorizeRoundTripWritesOneDocumentLiteralSoap11Envelope)
{
    // The client comes first because the answer queued next takes its namespaces from the client's
    // context.
    VerifiedProxy client(gateway_.url("/authorization"));
    gateway_.enqueue(authorizeAnswer(client, "<s:AuthorizeResult><m:Reference>srv-9</m:Reference>"
                                             "<m:ErrorCode>0</m:ErrorCode><r:AuthCode>A1B2</r:AuthCode>"
                                             "</s:AuthorizeResult>"));
    _Services__AuthorizeResponse response;

    ASSERT_EQ(SOAP_OK, client.authorize(response));

    // Each level of the result is an optional pointer and has to be checked before it is read.
    // ASSERT stops the test here, where going on would dereference null.
    ASSERT_NE(nullptr, response.AuthorizeResult);
    ASSERT_NE(nullptr, response.AuthorizeResult->ErrorCode);
    EXPECT_EQ(0, *response.AuthorizeResult->ErrorCode);
    ASSERT_NE(nullptr, response.AuthorizeResult->AuthCode);
    EXPECT_EQ("A1B2", *response.AuthorizeResult->AuthCode);

    RecordedRequest const request = gateway_.lastRequest();
    EXPECT_EQ("/authorization", request.path());
    // The action is the services namespace, the contract and the operation joined by slashes. The
    // contract name appears nowhere in the body, so this is the one place it can be checked.
    EXPECT_EQ(client.ns("Services") + "/IAuthorizationEntryPointService/Authorize", request.soapAction());
    XmlQuery const xml(request.body);
    ASSERT_TRUE(xml.parsed()) << xml.parseError();
    EXPECT_EQ((loopback::QualifiedName{envelopeNs, "Envelope"}), XmlQuery::nameOf(xml.root()));
    auto const bodies = xml.elements(envelopeNs, "Body");
    // One Body with one child, which in turn holds one request, is the wrapped document/literal
    // shape. Names are compared by namespace and local name, so the prefixes the client picks do
    // not matter.
    ASSERT_EQ(1u, bodies.size());
    auto const bodyChildren = XmlQuery::childElements(bodies.front());
    ASSERT_EQ(1u, bodyChildren.size());
    EXPECT_EQ((loopback::QualifiedName{client.ns("Services"), "Authorize"}), XmlQuery::nameOf(bodyChildren.front()));
    auto const wrapped = XmlQuery::childElements(bodyChildren.front(), client.ns("Services"), "request");
    ASSERT_EQ(1u, wrapped.size());
    // The type attribute tells the receiver which concrete class the request element holds. Its
    // value is itself a prefixed name, so it is resolved with the declarations in scope at that
    // element instead of being compared as text.
    auto const type = XmlQuery::attribute(wrapped.front(), xsiNs, "type");
    ASSERT_TRUE(type);
    EXPECT_EQ((loopback::QualifiedName{client.ns("AuthorizationEntryPointMessagesRequest"), "EftRequest"}),
              XmlQuery::resolveValue(wrapped.front(), *type));
    EXPECT_EQ("ref-1", xml.text(client.ns("MessagingEntryPoint"), "Reference"));
    // Neither the placeholder namespace nor SOAP encoding may show up. The loop below looks at the
    // root and its descendants, because an encodingStyle attribute would be allowed on any of
    // them.
    EXPECT_EQ(0u, xml.countInNamespace(client.ns("tempuri")));
    EXPECT_EQ(0u, xml.countInNamespace("http://schemas.xmlsoap.org/soap/encoding/"));
    for (pugi::xpath_node const& node : xml.root().select_nodes("descendant-or-self::*"))
        EXPECT_EQ(std::nullopt, XmlQuery::attribute(node.node(), envelopeNs, "encodingStyle"));
}

TEST_F(ProxyOverTlsTest, EachOperationCarriesItsContractAndNameAsSoapAction)
{
    VerifiedProxy client(gateway_.url("/svc"));
    std::string const services = client.ns("Services");
    // Answers whatever was asked with an empty response element of that operation.
    gateway_.setHandler([services](RecordedRequest const& request) {
        // The operation is what follows the last slash, so an action ending in "/Settle" is
        // answered with SettleResponse. Without an action the search gives npos, adding 1 wraps to
        // 0, and the element is simply named Response, which matches none of the operations.
        std::string const action = request.soapAction().value_or("");
        return GatewayReply::soapEnvelope("<s:" + action.substr(action.rfind('/') + 1) + "Response xmlns:s=\"" +
                                          services + "\"/>");
    });
    struct Operation
    {
        char const* contract;
        char const* name;
        std::function<int()> call;
    };
    // The contract is listed beside the name because the two do not map one to one: Log and
    // Prognostic share IRemoteStorageRepository. The call objects refer to client.proxy and are
    // used only while client lives.
    Operation const operations[] = {
        {"IAuthorizationEntryPointService", "Authorize",
         withEmptyWrapper(client.proxy, &ClientProxy::Authorize, soap_new__Services__Authorize)},
        {"ISettlementEntryPointService", "Settle",
         withEmptyWrapper(client.proxy, &ClientProxy::Settle, soap_new__Services__Settle)},
        {"ITokenizationEntryPointService", "Tokenize",
         withEmptyWrapper(client.proxy, &ClientProxy::Tokenize, soap_new__Services__Tokenize)},
        {"ITransactionSummaryService", "Submit",
         withEmptyWrapper(client.proxy, &ClientProxy::Submit, soap_new__Services__Submit)},
        {"IRemoteStorageRepository", "Log", withEmptyWrapper(client.proxy, &ClientProxy::Log, soap_new__Services__Log)},
        {"IRemoteStorageRepository", "Prognostic",
         withEmptyWrapper(client.proxy, &ClientProxy::Prognostic, soap_new__Services__Prognostic)},
    };
    for (Operation const& operation : operations)
    {
        SCOPED_TRACE(operation.name);
        // An empty response element counts as success, as does a request wrapper with nothing in
        // it, so the code alone does not say that a result came back.
        EXPECT_EQ(SOAP_OK, operation.call());
        // Has to be read after the call of this round, since the gateway gives back the most
        // recent request.
        RecordedRequest const request = gateway_.lastRequest();
        EXPECT_EQ(services + "/" + operation.contract + "/" + operation.name, request.soapAction());
        XmlQuery const xml(request.body);
        auto const body = xml.first(envelopeNs, "Body");
        auto const children = XmlQuery::childElements(body);
        ASSERT_EQ(1u, children.size());
        EXPECT_EQ((loopback::QualifiedName{services, operation.name}), XmlQuery::nameOf(children.front()));
    }
    // Six operations and six requests: none of the calls was sent twice.
    EXPECT_EQ(6u, gateway_.requestCount());
}

TEST_F(ProxyOverTlsTest, AnswersWithoutAResultFailOrLeaveTheResultEmpty)
{
    VerifiedProxy client(gateway_.url("/authorization"));
    struct Case
    {
        char const* name;
        GatewayReply reply;
        bool succeeds;
        char const* faultText;  // expected in the fault string, when not null
    };
    // The first three answers make the call fail. The last one is well formed and succeeds without
    // a result, so callers have to check the result pointer even after SOAP_OK.
    Case const cases[] = {
        {"SOAP fault with HTTP 500", GatewayReply::soapFault("SOAP-ENV:Server", "Card declined by test"), false,
         "Card declined by test"},
        {"HTML error page", GatewayReply::html(503, "<html><body><h1>Service Unavailable</h1></body></html>"), false,
         nullptr},
        {"body without the response element",
         GatewayReply::soapEnvelope("<x:Unexpected xmlns:x=\"urn:elsewhere\"/>"), false, nullptr},
        {"response element without its result", authorizeAnswer(client, ""), true, nullptr},
    };
    for (Case const& answer : cases)
    {
        SCOPED_TRACE(answer.name);
        // One answer is queued per call, which keeps answers and cases in step.
        gateway_.enqueue(answer.reply);
        _Services__AuthorizeResponse response;
        // A result left in the wrapper before the call must not survive it.
        response.AuthorizeResult = soap_new_AuthorizationEntryPointMessagesResponse__EftResponse(client.proxy.soap);
        int const code = client.authorize(response);
        EXPECT_EQ(answer.succeeds, code == SOAP_OK) << code;
        // Checked for failures and for the success alike. If the old pointer were left in place, a
        // caller reusing the wrapper could take an earlier result for the new one.
        EXPECT_EQ(nullptr, response.AuthorizeResult);
        // Only the SOAP fault brings a text from the server that can be predicted. The search is
        // for a part of the fault string, so other text around it does no harm.
        if (answer.faultText)
        {
            ASSERT_NE(nullptr, client.proxy.soap_fault_string());
            EXPECT_NE(nullptr, std::strstr(client.proxy.soap_fault_string(), answer.faultText));
        }
    }
    // Four cases, four requests: a failed call is not repeated by the proxy.
    EXPECT_EQ(4u, gateway_.requestCount());
}

TEST_F(ProxyOverTlsTest, DestroyReleasesTheObjectsOfEveryCallAtOnce)
{
    VerifiedProxy client(gateway_.url("/authorization"));
    // A default answer is used instead of the queue because the same reply serves all three calls.
    // Its ErrorCode of 5 does not affect SOAP_OK, which only says that the exchange itself worked.
    gateway_.setDefaultReply(authorizeAnswer(client, "<s:AuthorizeResult><m:ErrorCode>5</m:ErrorCode></s:AuthorizeResult>"));
    // Counted before the first call, since setting up the client may already have created managed
    // objects.
    std::size_t const before = WireTest::managedObjectCount(client.proxy.soap);
    _Services__AuthorizeResponse first;
    ASSERT_EQ(SOAP_OK, client.authorize(first, "first"));
    std::size_t const afterOne = WireTest::managedObjectCount(client.proxy.soap);
    _Services__AuthorizeResponse second;
    ASSERT_EQ(SOAP_OK, client.authorize(second, "second"));
    std::size_t const afterTwo = WireTest::managedObjectCount(client.proxy.soap);
    EXPECT_GT(afterOne, before);
    // Memory therefore grows with each call on one context until destroy() is called, which
    // matters to a client that is kept for long.
    EXPECT_GT(afterTwo, afterOne);  // nothing of the first call was freed by the second
    ASSERT_NE(nullptr, first.AuthorizeResult);
    // The results are separate objects, so the first one can still be read after the second call.
    EXPECT_NE(first.AuthorizeResult, second.AuthorizeResult);

    // From here on the result pointers in first and second are dangling and must not be read.
    client.proxy.destroy();
    // The count is compared with zero and not with the starting count, because destroy() clears
    // whatever the context manages, including anything from before the first call.
    EXPECT_EQ(0u, WireTest::managedObjectCount(client.proxy.soap));
    // The context stays usable after destroy().
    _Services__AuthorizeResponse third;
    EXPECT_EQ(SOAP_OK, client.authorize(third, "third"));
    EXPECT_EQ(3u, gateway_.requestCount());
}

} // namespace

namespace
{
// Sends one operation with a request of its own class carrying a reference, and gives the
// reference of the result read back, or nothing when the call failed or gave no result.
template <typename Call, typename Answer, typename Request, typename Result>
std::optional<std::string> roundTrip(ClientProxy& proxy,
                                     int (ClientProxy::*operation)(char const*, char const*, Call*, Answer&),
                                     Call* (*newCall)(soap*, int), Request* (*newRequest)(soap*, int),
                                     Result* Answer::*result, std::string const& reference)
{
    // The request and its wrapper belong to the context, so an early return below leaks nothing.
    Request* const request = newRequest(proxy.soap, -1);
    request->Reference = soap_new_std__string(proxy.soap);
    *request->Reference = reference;
    Call* const call = newCall(proxy.soap, -1);
    call->request = request;
    Answer answer;
    // The order of the two tests matters: the result pointer is looked at only once the call has
    // succeeded. The member pointer is what lets one template serve operations whose result fields
    // have different names.
    if ((proxy.*operation)(nullptr, nullptr, call, answer) != SOAP_OK || !(answer.*result))
        return std::nullopt;
    Result const* const read = answer.*result;
    // An ErrorCode that is absent counts as a failure, just like one that is not zero.
    if (!read->ErrorCode || *read->ErrorCode != 0)
        return std::nullopt;
    // The text is copied out of the context's object, so the returned value outlives a later
    // destroy(). A result without a reference gives an empty string, which differs from the
    // nothing returned for a failed call.
    return read->Reference ? *read->Reference : std::string();
}
} // namespace

TEST_F(ProxyOverTlsTest, EveryOperationRoundTripsItsRequestAndResult)
{
    VerifiedProxy client(gateway_.url("/svc"));
    struct Operation
    {
        // Each row names the operation, then the namespace prefix and type expected for its
        // request, then those to be used for its result. For most rows the two prefixes are equal,
        // but Authorize keeps requests and results in separate namespaces.
        char const* name;
        char const* requestPrefix;
        char const* requestType;
        char const* resultPrefix;
        char const* resultType;
        std::function<std::optional<std::string>(std::string const&)> call;
    };
    ClientProxy& proxy = client.proxy;
    // The functions capture the proxy by reference, which is fine as long as they are called
    // within this test.
    Operation const operations[] = {
        {"Authorize", "AuthorizationEntryPointMessagesRequest", "EftRequest", "AuthorizationEntryPointMessagesResponse",
         "EftResponse",
         [&](std::string const& ref) {
             return roundTrip(proxy, &ClientProxy::Authorize, soap_new__Services__Authorize,
                              soap_new_AuthorizationEntryPointMessagesRequest__EftRequest,
                              &_Services__AuthorizeResponse::AuthorizeResult, ref);
         }},
        {"Settle", "SettlementEntryPoint", "SettlementRequest", "SettlementEntryPoint", "SettlementResponse",
         [&](std::string const& ref) {
             return roundTrip(proxy, &ClientProxy::Settle, soap_new__Services__Settle,
                              soap_new_SettlementEntryPoint__SettlementRequest,
                              &_Services__SettleResponse::SettleResult, ref);
         }},
        {"Tokenize", "TokenizationEntryPoint", "TokenizeRequest", "TokenizationEntryPoint", "TokenizeResponse",
         [&](std::string const& ref) {
             return roundTrip(proxy, &ClientProxy::Tokenize, soap_new__Services__Tokenize,
                              soap_new_TokenizationEntryPoint__TokenizeRequest,
                              &_Services__TokenizeResponse::TokenizeResult, ref);
         }},
        {"Submit", "ReportingTransactionSummaryMessages", "TransactionSummaryRequest",
         "ReportingTransactionSummaryMessages", "TransactionSummaryResponse",
         [&](std::string const& ref) {
             return roundTrip(proxy, &ClientProxy::Submit, soap_new__Services__Submit,
                              soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest,
                              &_Services__SubmitResponse::SubmitResult, ref);
         }},
        {"Log", "LoggingRemoteStorageMessages", "RemoteLogEntryRequest", "LoggingRemoteStorageMessages",
         "RemoteLogEntryResponse",
         [&](std::string const& ref) {
             return roundTrip(proxy, &ClientProxy::Log, soap_new__Services__Log,
                              soap_new_LoggingRemoteStorageMessages__RemoteLogEntryRequest,
                              &_Services__LogResponse::LogResult, ref);
         }},
        {"Prognostic", "LoggingRemoteStorageMessages", "PrognosticRequest", "LoggingRemoteStorageMessages",
         "PrognosticResponse",
         [&](std::string const& ref) {
             return roundTrip(proxy, &ClientProxy::Prognostic, soap_new__Services__Prognostic,
                              soap_new_LoggingRemoteStorageMessages__PrognosticRequest,
                              &_Services__PrognosticResponse::PrognosticResult, ref);
         }},
    };
    for (Operation const& operation : operations)
    {
        SCOPED_TRACE(operation.name);
        // The handler below captures these strings and the current row by reference, so it may
        // only run during this round. It is replaced at the start of the next one, and a call
        // added after the loop would need a handler of its own.
        std::string const services = client.ns("Services");
        std::string const messaging = client.ns("MessagingEntryPoint");
        std::string const resultArea = client.ns(operation.resultPrefix);
        // Echoes the request's reference in a typed result, as the service would answer.
        gateway_.setHandler([&](RecordedRequest const& request) {
            // A request without a reference is echoed as "?", which cannot equal the expected
            // text, so the loss shows as a plain mismatch.
            std::string const reference = XmlQuery(request.body).text(messaging, "Reference").value_or("?");
            // For Settle this builds SettleResponse around SettleResult with the type
            // b:SettlementResponse. The type attribute has the client create that class, and the
            // wrapper elements use the default namespace, unlike the prefixed answers of the other
            // tests.
            return GatewayReply::soapEnvelope(
                std::string("<") + operation.name + "Response xmlns=\"" + services + "\"><" + operation.name +
                "Result xmlns:i=\"" + xsiNs + "\" xmlns:a=\"" + messaging + "\" xmlns:b=\"" + resultArea +
                "\" i:type=\"b:" + operation.resultType + "\"><a:Reference>" + reference +
                "</a:Reference><a:ErrorCode>0</a:ErrorCode></" + operation.name + "Result></" + operation.name +
                "Response>");
        });
        // The reference differs per operation, for example "ref-Log", so an answer left from the
        // round before could not pass for this one.
        std::string const reference = std::string("ref-") + operation.name;

        // The optional is compared directly with the string. A failed call gives an empty
        // optional, which is unequal to any string, so no separate check is needed.
        EXPECT_EQ(operation.call(reference), reference);

        XmlQuery const sent(gateway_.lastRequest().body);
        auto const wrapped = sent.first(services, "request");
        ASSERT_TRUE(wrapped);
        auto const type = XmlQuery::attribute(wrapped, xsiNs, "type");
        ASSERT_TRUE(type);
        // The type is checked on what was sent as well as on the result, because the echo above
        // would succeed even if the request went out under another type.
        EXPECT_EQ((loopback::QualifiedName{client.ns(operation.requestPrefix), operation.requestType}),
                  XmlQuery::resolveValue(wrapped, *type));
    }
    // One request for each of the six rows, so the round trips needed no repeated sending.
    EXPECT_EQ(6u, gateway_.requestCount());
}
