// Gateway answers to Submit, read by the client proxy and turned into the response the
// client decides on.

#include "WireTestSupport.h"

#include "TransactionSummaryGsoapConversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ServerClient;
using namespace ServerClientBlob;

namespace
{

// Wraps a case's fields in a complete result element and binds the m prefix they use. Cases that
// need the SubmitResult element itself to be nil or absent spell out their own body.
std::string const kOpen = "<SubmitResponse xmlns=\"@S@\"><SubmitResult xmlns:m=\"@M@\" "
                          "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">";
std::string const kClose = "</SubmitResult></SubmitResponse>";

struct AnswerCase
{
    char const* what;
    std::string body;
    // Whether the proxy call returns something other than SOAP_OK. It is independent of isDefault:
    // a nil result is read without an engine error and still gives the default response.
    bool engineFails;
    bool isDefault; // the host's default response, whatever the fields below say
    // This field and the three after it are compared only when isDefault is false; default cases
    // fill them just to complete the initialiser.
    std::string reference;
    int errorCode;
    std::string errorMessage;
    double responseTime;
};

} // namespace

TEST(TransactionSummaryConversionResponse, AnswersBecomeResponses)
{
    // In the last case the reference GW-78 precedes the unreadable code, yet the default response
    // is expected: what was read before the failure must not reach the host.
    std::vector<AnswerCase> const cases = {
        {"success",
         kOpen + "<m:Reference>GW-77</m:Reference><m:ErrorCode>0</m:ErrorCode><m:ErrorMessage>Accepted</m:ErrorMessage>"
                 "<m:ResponseTime>0.25</m:ResponseTime>" + kClose,
         false, false, "GW-77", 0, "Accepted", 0.25},
        {"no error code counts as success, with its message",
         kOpen + "<m:ErrorMessage>Queued</m:ErrorMessage>" + kClose, false, false, "", 0, "Queued", 0.0},
        {"an error with an empty message keeps the default message",
         kOpen + "<m:ErrorCode>3</m:ErrorCode><m:ErrorMessage/><m:ResponseTime>1.5</m:ResponseTime>" + kClose, false,
         false, "", 3, "", 1.5},
        {"the final error code", kOpen + "<m:ErrorCode>99</m:ErrorCode><m:ErrorMessage>Stop</m:ErrorMessage>" + kClose,
         false, false, "", 99, "Stop", 0.0},
        {"an empty result is a success", kOpen + kClose, false, false, "", 0, "", 0.0},
        {"a nil result is no result",
         "<SubmitResponse xmlns=\"@S@\"><SubmitResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "i:nil=\"true\"/></SubmitResponse>",
         false, true, "", 0, "", 0.0},
        {"no result element", "<SubmitResponse xmlns=\"@S@\"/>", false, true, "", 0, "", 0.0},
        {"a SOAP fault",
         "<s:Fault xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><faultcode>s:Server</faultcode>"
         "<faultstring>Internal error</faultstring></s:Fault>",
         true, true, "", 0, "", 0.0},
        {"an unreadable error code",
         kOpen + "<m:Reference>GW-78</m:Reference><m:ErrorCode>zero</m:ErrorCode>" + kClose, true, true, "", 0, "",
         0.0},
    };
    TransactionSummaryResponse const fresh;
    for (auto const& c : cases)
    {
        // A new exchange for each case keeps one answer's engine state out of the next. It is
        // declared first because the request is allocated in its context, and it stays in scope
        // until the response has been checked.
        WireTest::StreamExchange exchange;
        _Services__SubmitResponse answer;
        int const code = WireTest::callOperation(
            exchange, &ClientProxy::Submit,
            soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest(exchange.context()), answer, c.body);
        EXPECT_EQ(code != SOAP_OK, c.engineFails) << c.what << ": " << code;

        // Converted even when the call failed, so the conversion itself has to turn an unusable
        // answer into the default response.
        TransactionSummaryResponse const response = createTransactionSummaryResponse(answer);
        if (c.isDefault)
        {
            EXPECT_EQ(response.getErrorCode(), fresh.getErrorCode()) << c.what;
            // The default must read as an error, otherwise a missing answer would pass for an
            // accepted one.
            EXPECT_TRUE(response.hasError()) << c.what;
            EXPECT_EQ(response.getMerchantPaymentReference(), fresh.getMerchantPaymentReference()) << c.what;
            EXPECT_EQ(response.getErrorMessage(), fresh.getErrorMessage()) << c.what;
            EXPECT_EQ(response.getResponseTime(), fresh.getResponseTime()) << c.what;
            continue;
        }
        EXPECT_EQ(response.getMerchantPaymentReference(), c.reference) << c.what;
        EXPECT_EQ(response.getErrorCode(), c.errorCode) << c.what;
        EXPECT_EQ(response.hasError(), c.errorCode != 0) << c.what;
        EXPECT_EQ(response.getErrorMessage(), c.errorMessage) << c.what;
        // Exact comparison of doubles works here because 0.25, 1.5 and 0.0 have exact binary
        // forms.
        EXPECT_EQ(response.getResponseTime(), c.responseTime) << c.what;
    }
}
