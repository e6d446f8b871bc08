// Tokenize answers, read by the engine as the service sends them, converted into the
// response the host gets.

#include "WireTestSupport.h"

#include "ConvertFromGsoapTokenizationResponse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ServerClient;
using namespace WireTest;

namespace
{

// One answer body and the values that the converted response must then give. Members missing from
// the body are expected as 0 or an empty text.
struct AnswerCase
{
    char const* name;
    char const* result; // the content of TokenizeResult (prefixes m: messaging, t: tokenization); null for none
    std::string reference;
    // Also decides the expected hasError(), which must be true for any value but 0.
    int errorCode;
    std::string errorMessage;
    double responseTime;
    std::string merchantTokenId;
    int baseCardSchemeId;
    std::string starredPan;
};

void PrintTo(AnswerCase const& c, std::ostream* os) { *os << c.name; }

class TokenizationConversionResponse : public ::testing::TestWithParam<AnswerCase>
{
};

// The cases to keep apart are a result without an error code, which counts as success with code 0,
// and an answer without any result, which keeps the response's default code of -1.
std::vector<AnswerCase> const answerCases{
    {"EveryMember",
     "<m:Reference>ref-9</m:Reference><m:ErrorCode>0</m:ErrorCode><m:ErrorMessage>Approved</m:ErrorMessage>"
     "<m:ResponseTime>0.25</m:ResponseTime><t:BaseCardSchemeId>2</t:BaseCardSchemeId>"
     "<t:MerchantTokenId>TOKEN-0001</t:MerchantTokenId><t:PanStarred>476173******0119</t:PanStarred>",
     "ref-9", 0, "Approved", 0.25, "TOKEN-0001", 2, "476173******0119"},
    {"NoErrorCodeIsASuccess", "<t:MerchantTokenId>TOKEN-0002</t:MerchantTokenId>", "", 0, "", 0.0, "TOKEN-0002", 0,
     ""},
    {"EmptyResultIsASuccessWithNothingInIt", "", "", 0, "", 0.0, "", 0, ""},
    {"ServerErrorWithMessage",
     "<m:ErrorCode>5</m:ErrorCode><m:ErrorMessage>Card scheme not supported</m:ErrorMessage>", "", 5,
     "Card scheme not supported", 0.0, "", 0, ""},
    {"NegativeNumbers", "<m:ErrorCode>-3</m:ErrorCode><t:BaseCardSchemeId>-1</t:BaseCardSchemeId>", "", -3, "", 0.0,
     "", -1, ""},
    {"NoResultElementIsTheDefault", nullptr, "", -1, "", 0.0, "", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Answers, TokenizationConversionResponse, ::testing::ValuesIn(answerCases),
                         [](::testing::TestParamInfo<AnswerCase> const& info) { return info.param.name; });

} // namespace

TEST_P(TokenizationConversionResponse, TakesEachMemberThatIsPresent)
{
    AnswerCase const& c = GetParam();
    std::string body = "<TokenizeResponse xmlns=\"@S@\">";
    // Null leaves the element out, while an empty text still writes an empty TokenizeResult; the
    // expected error codes differ, -1 against 0.
    if (c.result != nullptr)
        body += std::string("<TokenizeResult xmlns:m=\"@M@\" xmlns:t=\"@T@\">") + c.result + "</TokenizeResult>";
    body += "</TokenizeResponse>";

    StreamExchange exchange;
    ServerClientBlob::_Services__TokenizeResponse answer;
    // The answer goes through the engine's own parser. The request can stay empty because only the
    // answer matters here; it belongs to the exchange's context, which frees it.
    ASSERT_EQ(callOperation(exchange, &ServerClientBlob::ClientProxy::Tokenize,
                            ServerClientBlob::soap_new_TokenizationEntryPoint__TokenizeRequest(exchange.context()),
                            answer, body),
              SOAP_OK);
    // Makes sure the engine read the body as the case meant it, before the conversion is judged.
    ASSERT_EQ(answer.TokenizeResult == nullptr, c.result == nullptr);

    TokenizationResponse const response = convertFromGsoapresponse(answer);
    EXPECT_EQ(response.getReference(), c.reference);
    EXPECT_EQ(response.getErrorCode(), c.errorCode);
    EXPECT_EQ(response.hasError(), c.errorCode != 0);
    EXPECT_EQ(response.getErrorMessage(), c.errorMessage);
    // An exact comparison of doubles works because 0.25 and 0.0 have exact binary forms. A new
    // case with a value such as 0.1 would depend on how the text is parsed.
    EXPECT_EQ(response.getResponseTime(), c.responseTime);
    EXPECT_EQ(response.getMerchantTokenId(), c.merchantTokenId);
    EXPECT_EQ(response.getBaseCardSchemeId(), c.baseCardSchemeId);
    EXPECT_EQ(response.getStarredPan(), c.starredPan);
}
