// Wire form of the Tokenize call: the request as the tokenization service receives it, and
// answers in the shapes a data-contract SOAP service sends. Messages go through the client
// proxy's own Tokenize operation over streams and are checked with pugixml by namespace URI and
// local name.

#include "WireTestSupport.h"

#include "ServerClientBlobH.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace ServerClientBlob;
using namespace WireTest;

namespace
{
// Default answer for tests that look only at the request. The @S@ mark is no namespace by itself:
// callOperation replaces it with the URI of the engine's Services row before the engine reads the
// text. The empty result element leaves every optional member of the answer unset.
std::string const kOkAnswer = "<TokenizeResponse xmlns=\"@S@\"><TokenizeResult/></TokenizeResponse>";

// Returns the engine's code. Afterwards exchange.sent() holds the written envelope, which the
// request tests parse. The request is passed on as a pointer, and what the engine allocates for
// the answer belongs to the exchange's context, so the exchange must outlive any use of either.
int tokenize(StreamExchange& exchange, TokenizationEntryPoint__TokenizeRequest* request,
             _Services__TokenizeResponse& answer, std::string const& answerBody = kOkAnswer)
{
    return callOperation(exchange, &ClientProxy::Tokenize, request, answer, answerBody);
}

// Optional members are pointers and null means unset, so each value is first placed in the
// engine's memory. The literals are repeated in RequestValuesReadBackAsSent and the member list in
// the "every member" case, so a change here must be made there too.
void fillEveryMember(TokenizationEntryPoint__TokenizeRequest& r, soap* engine)
{
    r.Reference = engineText(engine, "ref");
    // Left without values of its own, since the tests check only that the element is present.
    r.AuthenticationDetails = soap_new_MessagingEntryPoint__AuthenticationDetails(engine);
    // The explicit short is needed: a plain 1 would deduce int, and the resulting int* does not
    // convert to the short* member.
    r.SendAttempt = engineValue<short>(engine, 1);
    r.CardCollectionId = engineValue(engine, 9);
    r.EncryptedCardData = engineText(engine, "ENCRYPTED");
    r.EncryptedCardDataFormatType =
        engineValue(engine, TokenizationEntryPoint__EncryptedCardDataFormatType__Standard);
    r.EncryptionKeyId = engineText(engine, "key-1");
    r.EncryptionType = engineValue(engine, TokenizationEntryPoint__EncryptionType__Rsa);
    r.IV = engineText(engine, "00112233");
    // The leading zero would be lost if the member ever travelled as a number, so "01" also shows
    // that it stays text.
    r.IssueNo = engineText(engine, "01");
    r.StartMM = engineText(engine, "04");
    r.StartYY = engineText(engine, "22");
}
} // namespace

TEST(WireTokenization, RequestWritesTheMembersThatAreSetInWireOrder)
{
    struct RequestCase
    {
        char const* what;
        std::function<void(TokenizationEntryPoint__TokenizeRequest&, soap*)> fill;
        // The area is a prefix of the engine's namespace table, not one expected in the XML. It is
        // turned into a URI before comparing, so the sent message may use other prefixes.
        std::vector<std::pair<char const*, char const*>> children; // (area, local name)
    };
    // The first case expects no children at all, which shows that unset members are left out
    // instead of being written as nil elements.
    std::vector<RequestCase> const cases = {
        {"nothing set", [](TokenizationEntryPoint__TokenizeRequest&, soap*) {}, {}},
        {"details, attempt and card data",
         [](TokenizationEntryPoint__TokenizeRequest& r, soap* engine) {
             // Assigned in exactly the reverse of the expected order, so the case passes only if
             // the order on the wire is independent of the order of assignment.
             r.EncryptedCardData = engineText(engine, "ENCRYPTED");
             r.SendAttempt = engineValue<short>(engine, 2);
             r.AuthenticationDetails = soap_new_MessagingEntryPoint__AuthenticationDetails(engine);
         },
         {{"MessagingEntryPoint", "AuthenticationDetails"},
          {"MessagingEntryPoint", "SendAttempt"},
          {"TokenizationEntryPoint", "EncryptedCardData"}}},
        {"every member", fillEveryMember,
         {{"MessagingEntryPoint", "Reference"},
          {"MessagingEntryPoint", "AuthenticationDetails"},
          {"MessagingEntryPoint", "SendAttempt"},
          {"TokenizationEntryPoint", "CardCollectionId"},
          {"TokenizationEntryPoint", "EncryptedCardData"},
          {"TokenizationEntryPoint", "EncryptedCardDataFormatType"},
          {"TokenizationEntryPoint", "EncryptionKeyId"},
          {"TokenizationEntryPoint", "EncryptionType"},
          {"TokenizationEntryPoint", "IV"},
          {"TokenizationEntryPoint", "IssueNo"},
          {"TokenizationEntryPoint", "StartMM"},
          {"TokenizationEntryPoint", "StartYY"}}},
    };
    for (auto const& c : cases)
    {
        // A new exchange for each case keeps one request's objects and text out of the next. Its
        // destructor releases the request along with the context.
        StreamExchange exchange;
        soap* const engine = exchange.context();
        auto* const request = soap_new_TokenizationEntryPoint__TokenizeRequest(engine);
        c.fill(*request, engine);
        _Services__TokenizeResponse answer;
        ASSERT_EQ(tokenize(exchange, request, answer), SOAP_OK) << c.what;

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(exchange.sent().c_str())) << c.what;
        auto const element = pathByLocalNames(doc, {"Body", "Tokenize", "request"});
        ASSERT_TRUE(element) << c.what;
        EXPECT_EQ(expandedXsiType(element), expanded(engine, "TokenizationEntryPoint", "TokenizeRequest")) << c.what;
        std::vector<std::string> expected;
        for (auto const& [area, local] : c.children)
            expected.push_back(expanded(engine, area, local));
        // Comparing whole vectors checks namespace, order, missing members and surplus members at
        // once.
        EXPECT_EQ(expandedChildNames(element), expected) << c.what;
    }
}

// Checks the values in two ways. The literal texts are compared first, because a writer and a
// reader sharing the same wrong spelling would still pass the round trip that follows.
TEST(WireTokenization, RequestValuesReadBackAsSent)
{
    StreamExchange exchange;
    soap* const engine = exchange.context();
    auto* const request = soap_new_TokenizationEntryPoint__TokenizeRequest(engine);
    fillEveryMember(*request, engine);
    _Services__TokenizeResponse answer;
    ASSERT_EQ(tokenize(exchange, request, answer), SOAP_OK);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(exchange.sent().c_str()));
    auto const element = pathByLocalNames(doc, {"Body", "Tokenize", "request"});
    EXPECT_STREQ(childByLocalName(element, "EncryptionType").child_value(), "Rsa");
    EXPECT_STREQ(childByLocalName(element, "EncryptedCardDataFormatType").child_value(), "Standard");
    EXPECT_STREQ(childByLocalName(element, "CardCollectionId").child_value(), "9");

    // A second context makes sure the values come from the sent text and not from the original
    // request. It owns what it reads, so it must stay alive until the last check on r.
    BodyReader reader;
    auto const* const call = reader.read<_Services__Tokenize>(exchange.sent(), [](soap* e) {
        return soap_get__Services__Tokenize(e, nullptr, "Services:Tokenize", nullptr);
    });
    ASSERT_NE(call, nullptr) << reader.error();
    // The cast gives null for an absent request as well as for an object of another class, so the
    // next assertion covers both before r is dereferenced.
    auto const* const r = dynamic_cast<TokenizationEntryPoint__TokenizeRequest const*>(call->request);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(optionalOf(r->Reference), "ref");
    EXPECT_EQ(optionalOf(r->SendAttempt), 1);
    EXPECT_NE(r->AuthenticationDetails, nullptr);
    EXPECT_EQ(optionalOf(r->CardCollectionId), 9);
    EXPECT_EQ(optionalOf(r->EncryptedCardData), "ENCRYPTED");
    EXPECT_EQ(optionalOf(r->EncryptedCardDataFormatType),
              TokenizationEntryPoint__EncryptedCardDataFormatType__Standard);
    EXPECT_EQ(optionalOf(r->EncryptionKeyId), "key-1");
    EXPECT_EQ(optionalOf(r->EncryptionType), TokenizationEntryPoint__EncryptionType__Rsa);
    EXPECT_EQ(optionalOf(r->IV), "00112233");
    EXPECT_EQ(optionalOf(r->IssueNo), "01");
    EXPECT_EQ(optionalOf(r->StartMM), "04");
    EXPECT_EQ(optionalOf(r->StartYY), "22");
}

// Writing and reading differ for numbers without a name: 5 is written as "5", while the reader
// refuses "7" with SOAP_TYPE. Names are matched by case, so "rsa" is refused although "Rsa" gives
// 1. The start value -1 matches no accepted result, so finding it afterwards proves that a refused
// text changed nothing.
TEST(WireTokenization, EncryptionTypesTravelByName)
{
    StreamExchange exchange;
    soap* const engine = exchange.context();
    struct TextCase
    {
        int value;
        char const* text;
    };
    for (auto const& c : {TextCase{0, "Dukpt"}, TextCase{1, "Rsa"}, TextCase{5, "5"}})
        EXPECT_STREQ(soap_TokenizationEntryPoint__EncryptionType2s(
                         engine, static_cast<TokenizationEntryPoint__EncryptionType>(c.value)),
                     c.text);
    EXPECT_STREQ(soap_TokenizationEntryPoint__EncryptedCardDataFormatType2s(
                     engine, TokenizationEntryPoint__EncryptedCardDataFormatType__Standard),
                 "Standard");

    // The generated reader takes only the numbers of the table, in every mode.
    expectEnumerationReads(engine, soap_s2TokenizationEntryPoint__EncryptionType, -1,
                           {{"Rsa", SOAP_OK, 1}, {"1", SOAP_OK, 1}, {"Dukpt", SOAP_OK, 0},
                            {"rsa", SOAP_TYPE, -1}, {"Aes", SOAP_TYPE, -1}, {"7", SOAP_TYPE, -1}});
}

TEST(WireTokenization, AnswersAreReadInTheFormsOfADataContractService)
{
    struct AnswerCase
    {
        char const* what;
        std::string body;
        // For this and the following members nullopt means that the engine must leave the pointer
        // null, which is distinct from a zero such as the ErrorCode of the first case.
        std::optional<int> errorCode;
        std::optional<int> baseCardSchemeId;
        std::optional<std::string> merchantTokenId;
        std::optional<std::string> panStarred;
    };
    // Shared by the cases whose result element uses prefix a for the tokenization namespace.
    // ErrorCode belongs to the messaging namespace, so it carries its own xmlns declaration.
    std::string const open = "<TokenizeResponse xmlns=\"@S@\"><TokenizeResult xmlns:a=\"@T@\" "
                             "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">";
    std::string const close = "</TokenizeResult></TokenizeResponse>";
    // In the second case the nil token must read as unset, not as empty text. In the third,
    // PanStarred occurs twice and the first value, "4***1", is kept, while "second" is skipped
    // like the unknown elements.
    std::vector<AnswerCase> const cases = {
        {"schema order",
         open + "<ErrorCode xmlns=\"@M@\">0</ErrorCode><a:BaseCardSchemeId>4</a:BaseCardSchemeId>"
                "<a:MerchantTokenId>tok-1</a:MerchantTokenId><a:PanStarred>4***********1111</a:PanStarred>" +
             close,
         0, 4, "tok-1", "4***********1111"},
        {"reverse order, own prefixes, typed result, nil token",
         "<s:TokenizeResponse xmlns:s=\"@S@\"><s:TokenizeResult xmlns:t=\"@T@\" xmlns:m=\"@M@\" "
         "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:type=\"t:TokenizeResponse\">"
         "<t:PanStarred>5***4444</t:PanStarred><t:MerchantTokenId i:nil=\"true\"/><t:BaseCardSchemeId>2"
         "</t:BaseCardSchemeId><m:ErrorCode>12</m:ErrorCode></s:TokenizeResult></s:TokenizeResponse>",
         12, 2, std::nullopt, "5***4444"},
        {"unknown children are passed over",
         open + "<a:CardSchemeName>Visa</a:CardSchemeName><a:PanStarred>4***1</a:PanStarred>"
                "<Other xmlns=\"urn:other\">x</Other><a:PanStarred>second</a:PanStarred>" +
             close,
         std::nullopt, std::nullopt, std::nullopt, "4***1"},
    };
    for (auto const& c : cases)
    {
        StreamExchange exchange;
        _Services__TokenizeResponse answer;
        // The request stays empty because only the reading of the answer matters here.
        ASSERT_EQ(tokenize(exchange, soap_new_TokenizationEntryPoint__TokenizeRequest(exchange.context()), answer,
                           c.body),
                  SOAP_OK)
            << c.what;
        auto const* const result = answer.TokenizeResult;
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(optionalOf(result->ErrorCode), c.errorCode) << c.what;
        EXPECT_EQ(optionalOf(result->BaseCardSchemeId), c.baseCardSchemeId) << c.what;
        EXPECT_EQ(optionalOf(result->MerchantTokenId), c.merchantTokenId) << c.what;
        EXPECT_EQ(optionalOf(result->PanStarred), c.panStarred) << c.what;
    }
}

TEST(WireTokenization, AnAnswerWithAMalformedNumberFailsTheCall)
{
    StreamExchange exchange;
    _Services__TokenizeResponse answer;
    std::string const body = "<TokenizeResponse xmlns=\"@S@\"><TokenizeResult xmlns:a=\"@T@\">"
                             "<a:BaseCardSchemeId>four</a:BaseCardSchemeId></TokenizeResult></TokenizeResponse>";
    // "four" cannot be read as an integer, so the failure inside the body must come back as the
    // result of the whole call.
    EXPECT_EQ(tokenize(exchange, soap_new_TokenizationEntryPoint__TokenizeRequest(exchange.context()), answer, body),
              SOAP_TYPE);
    // After the failure the caller finds no result at all, instead of a partly filled one.
    EXPECT_EQ(answer.TokenizeResult, nullptr);
}
