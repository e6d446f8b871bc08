// The upload answers: the service's result read by the client proxy and turned into the
// response classes, and their JSON forms.

#include "WireTestSupport.h"

#include "GroupingLocale.h"
#include "UploadTestSupport.h"
#include "LogUploadGsoapConversions.h"

#include <LogEntryDataUploadResponse.h>
#include <LogUploadResponse.h>
#include <PrognosticDataUploadResponse.h>
#include <PrognosticUploadResponse.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

using namespace ServerClient;
using namespace ServerClientBlob;
using UploadTest::jsonOf;
using WireTest::StreamExchange;

namespace
{

// One answer of the service and what the converted response must then hold. Both upload operations
// run the same cases, so nothing here may name an operation or its result element.
struct AnswerCase
{
    // Streamed into each failed expectation, since the cases run in a loop and the source line
    // alone would not tell which one failed.
    char const* what;
    // The content of the operation's response element; @R@ stands for the result's name.
    std::string content;
    std::string reference;
    int errorCode;
    std::string errorMessage;
    double responseTime;
};

// Expected values for fields that an answer leaves out come from a fresh host message, not from
// literals, so the cases keep following the host's defaults.
std::vector<AnswerCase> answerCases()
{
    TransactionProcessor::Payments::AuthorizationBaseResponseMessage const fresh;
    // The last two cases look alike but must differ in the error code. An empty result element
    // means the service answered, so the code is 0; with no result element at all the code stays
    // that of the fresh message, which the fault test below expects to count as an error.
    return {
        {"every field",
         "<@R@ xmlns:m=\"@M@\"><m:Reference>ref-1</m:Reference><m:ErrorCode>5</m:ErrorCode>"
         "<m:ErrorMessage>store full</m:ErrorMessage><m:ResponseTime>1.25</m:ResponseTime></@R@>",
         "ref-1", 5, "store full", 1.25},
        {"fields in another order, unknown ones skipped",
         "<@R@ xmlns:m=\"@M@\"><m:ResponseTime>0.5</m:ResponseTime><m:Other>x</m:Other>"
         "<m:ErrorCode>0</m:ErrorCode><m:Reference>ref-2</m:Reference></@R@>",
         "ref-2", 0, fresh.getErrorMessage(), 0.5},
        {"a result without ErrorCode is a success", "<@R@/>", fresh.getMerchantPaymentReference(), 0,
         fresh.getErrorMessage(), fresh.getResponseTime()},
        {"no result: the host's default", "", fresh.getMerchantPaymentReference(), fresh.getErrorCode(),
         fresh.getErrorMessage(), fresh.getResponseTime()},
    };
}

// Wraps a case's content in the operation's response element. For "Log" and "LogResult" the
// content "<@R@/>" becomes <LogResponse xmlns="@S@"><LogResult/></LogResponse>. The marks @S@ and
// @M@ stay in the text as they are; only @R@ is filled in here. The content is taken by value
// because it is changed in place.
std::string answerBody(std::string const& operation, std::string const& result, std::string content)
{
    // Each search starts again from the beginning, so the loop ends only because the result's name
    // does not itself contain @R@. The mark stands in both the opening and the closing tag, hence
    // the loop.
    for (auto at = content.find("@R@"); at != std::string::npos; at = content.find("@R@"))
        content.replace(at, 3, result);
    // The default namespace set here also covers the unprefixed result element inside, while the
    // fields take theirs from the m prefix declared in the case.
    return "<" + operation + "Response xmlns=\"@S@\">" + content + "</" + operation + "Response>";
}

// A template because it is called with both upload response classes; a class needs only these five
// getters to be checked here.
template <typename Response>
void expectResponse(Response const& response, AnswerCase const& c)
{
    EXPECT_EQ(response.getMerchantPaymentReference(), c.reference) << c.what;
    EXPECT_EQ(response.getErrorCode(), c.errorCode) << c.what;
    EXPECT_EQ(response.getErrorMessage(), c.errorMessage) << c.what;
    // Exact comparison of doubles is fine here: 1.25 and 0.5 have exact binary forms, so reading
    // their text gives the very same value.
    EXPECT_EQ(response.getResponseTime(), c.responseTime) << c.what;
    // The error flag must follow the code alone: the case with code 0 and no message is a success,
    // the one with code 5 an error.
    EXPECT_EQ(response.hasError(), c.errorCode != 0) << c.what;
}

// Each case's answer read by the proxy's operation, then converted.
template <typename Answer, typename Call, typename Response>
void expectConversions(int (ClientProxy::*operation)(Call*, Answer&), std::string const& name,
                       std::string const& result, Response (*convert)(Answer const&))
{
    for (auto const& c : answerCases())
    {
        // A new exchange and a new answer for each case; with a reused answer, fields read earlier
        // could hide that a later answer lacks them.
        StreamExchange exchange;
        Answer answer;
        // The request pointer is null because only the reading of the answer is checked. A failed
        // assertion returns from this helper, so the cases after it are not run.
        ASSERT_EQ(WireTest::callOperation(exchange, operation, nullptr, answer, answerBody(name, result, c.content)),
                  SOAP_OK)
            << c.what;
        expectResponse(convert(answer), c);
    }
}

} // namespace

TEST(UploadAnswerConversion, LogResultBecomesTheLogUploadResponse)
{
    // Only the answer type is named; the request and response types are deduced from the two
    // function pointers.
    expectConversions<_Services__LogResponse>(&ClientProxy::Log, "Log", "LogResult", &createLogUploadResponse);
}

TEST(UploadAnswerConversion, PrognosticResultBecomesThePrognosticUploadResponse)
{
    expectConversions<_Services__PrognosticResponse>(&ClientProxy::Prognostic, "Prognostic", "PrognosticResult",
                                                     &createPrognosticUploadResponse);
}

TEST(UploadAnswerConversion, AFaultLeavesTheDefaultResponse)
{
    StreamExchange exchange;
    _Services__LogResponse answer;
    // The fault takes the place of the operation's response element, so it is passed as the body
    // directly and not through answerBody.
    std::string const fault = "<s:Fault xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><faultcode>s:Server"
                              "</faultcode><faultstring>busy</faultstring></s:Fault>";
    EXPECT_NE(WireTest::callOperation(exchange, &ClientProxy::Log, nullptr, answer, fault), SOAP_OK);
    // The answer is converted although the call failed: the conversion has to cope with an answer
    // that no result was read into, and must not turn it into a success.
    LogUploadResponse const response = createLogUploadResponse(answer);
    EXPECT_TRUE(response.hasError());
    EXPECT_EQ(response.getErrorCode(),
              TransactionProcessor::Payments::AuthorizationBaseResponseMessage().getErrorCode());
}

TEST(UploadResponseJson, WritesTheClassNameAndFourFieldsOnOneLine)
{
    // Kept alive to the end of the test, so that every form below is written while it exists. The
    // numbers 1234.5 and -1234567 are expected without any group separators.
    GroupingLocale const grouping;
    // A fresh response already counts as an error, with code -1, and a whole response time keeps
    // its decimal part: 0 is written as 0.0.
    EXPECT_EQ(
        jsonOf(LogUploadResponse()),
        "{\"LogUploadResponse\":{\"Reference\":\"\",\"ErrorCode\":-1,\"ErrorMessage\":\"\",\"ResponseTime\":0.0}}");
    EXPECT_EQ(jsonOf(PrognosticUploadResponse()),
              "{\"PrognosticUploadResponse\":{\"Reference\":\"\",\"ErrorCode\":-1,\"ErrorMessage\":\"\","
              "\"ResponseTime\":0.0}}");

    LogUploadResponse answered;
    answered.setMerchantPaymentReference("ref-1");
    answered.setErrorCode(0);
    // The text holds a quote, a backslash and a line break. Each must come out escaped, or the
    // form would no longer be one line with properly closed strings.
    answered.setErrorMessage("stored \"as is\" in C:\\logs\nnext");
    answered.setResponseTime(1234.5);
    EXPECT_EQ(jsonOf(answered), "{\"LogUploadResponse\":{\"Reference\":\"ref-1\",\"ErrorCode\":0,\"ErrorMessage\":"
                                "\"stored \\\"as is\\\" in C:\\\\logs\\nnext\",\"ResponseTime\":1234.5}}");

    PrognosticUploadResponse failed;
    failed.setErrorCode(-1234567);
    failed.setResponseTime(0.001);
    EXPECT_EQ(jsonOf(failed), "{\"PrognosticUploadResponse\":{\"Reference\":\"\",\"ErrorCode\":-1234567,"
                              "\"ErrorMessage\":\"\",\"ResponseTime\":0.001}}");
}

// Infinity and NaN are written as bare words without quotes, and the closing braces must still
// follow them.
TEST(UploadResponseJson, ANonFiniteResponseTimeStillGivesTheWholeForm)
{
    LogUploadResponse response;
    response.setErrorCode(7);
    response.setResponseTime(std::numeric_limits<double>::infinity());
    EXPECT_EQ(jsonOf(response), "{\"LogUploadResponse\":{\"Reference\":\"\",\"ErrorCode\":7,\"ErrorMessage\":\"\","
                                "\"ResponseTime\":Infinity}}");
    // The same response is used again, so code 7 stays and only the time changes between the two
    // forms.
    response.setResponseTime(std::nan(""));
    EXPECT_EQ(jsonOf(response), "{\"LogUploadResponse\":{\"Reference\":\"\",\"ErrorCode\":7,\"ErrorMessage\":\"\","
                                "\"ResponseTime\":NaN}}");
}

TEST(UploadResponses, AreValuesOfTheHostBaseResponse)
{
    using Base = TransactionProcessor::Payments::AuthorizationBaseResponseMessage;
    // These checks are made at compile time: a class that stops deriving from the host's message
    // breaks the build, not just the test run.
    static_assert(std::is_base_of_v<Base, LogUploadResponse>);
    static_assert(std::is_base_of_v<Base, PrognosticUploadResponse>);
    static_assert(std::is_base_of_v<Base, LogEntryDataUploadResponse>);
    static_assert(std::is_base_of_v<Base, PrognosticDataUploadResponse>);
    static_assert(std::is_copy_assignable_v<LogUploadResponse> && std::is_copy_constructible_v<PrognosticUploadResponse>);
    // A default upload result must read as an error, so that a host which never got an answer does
    // not take it for a success.
    EXPECT_TRUE(LogEntryDataUploadResponse().hasError());
    EXPECT_TRUE(PrognosticDataUploadResponse().hasError());
}
