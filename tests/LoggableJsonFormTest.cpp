// The JSON forms of the summary and upload answers as the clients log them: the gateway's texts
// (reference, message) made loggable inside the form, ordinary text as the plain form shows it.

#include "LoggableJsonForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ServerClient;

namespace
{

// One answer class: its name in the form, and its loggable form for these texts.
struct Form
{
    char const* className;
    std::function<std::string(std::string const& reference, std::string const& message)> logged;
};

template <typename Response>
Form formOf(char const* className)
{
    return {className, [](std::string const& reference, std::string const& message) {
                Response answer;
                answer.setMerchantPaymentReference(reference);
                answer.setErrorCode(12);
                answer.setErrorMessage(message);
                answer.setResponseTime(0.75);
                std::string const form = loggableJsonForm(answer);
                EXPECT_EQ(answer.getErrorMessage(), message) << "the answer keeps the text as received";
                return form;
            }};
}

} // namespace

TEST(LoggableJsonForm, GatewayTextsOfTheSummaryAndUploadAnswersAreMadeLoggable)
{
    struct Case
    {
        char const* what;
        std::string text;
        std::string inForm; // as the JSON text shows it
    };
    std::vector<Case> const cases = {
        {"ordinary text", "Store offline", "Store offline"},
        {"quotes and non-ASCII text", "Caf\xC3\xA9 \"12\" \xE2\x82\xAC", "Caf\xC3\xA9 \\\"12\\\" \xE2\x82\xAC"},
        {"line breaks and an escape sequence", "Busy\r\nINFO forged\x1B[2J", "Busy\\\\r\\\\nINFO forged\\\\x1B[2J"},
        {"DEL and a C1 control", "a\x7F" "b\xC2\x9B" "2J", "a\\\\x7Fb\\\\u009B2J"},
        {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\\\u2028b\\\\u2029"},
        {"an overlong slash, a stray continuation byte, a cut sequence", "\xC0\xAF|\x80|\xE2\x82",
         "\\\\xC0\\\\xAF|\\\\x80|\\\\xE2\\\\x82"},
        {"a backslash", "C:\\temp", "C:\\\\\\\\temp"},
        {"a long text", std::string(600, 'x'), std::string(512, 'x') + "... (cut, 600 bytes in all)"},
    };
    std::vector<Form> const forms = {
        formOf<TransactionSummaryResponse>("TransactionSummaryResponse"),
        formOf<LogUploadResponse>("LogUploadResponse"),
        formOf<PrognosticUploadResponse>("PrognosticUploadResponse"),
    };

    for (Form const& form : forms)
        for (Case const& c : cases)
        {
            SCOPED_TRACE(std::string(form.className) + ": " + c.what);
            EXPECT_EQ(form.logged(c.text, c.text), std::string("{\"") + form.className + "\":{\"Reference\":\"" +
                                                       c.inForm + "\",\"ErrorCode\":12,\"ErrorMessage\":\"" +
                                                       c.inForm + "\",\"ResponseTime\":0.75}}");
        }
}
