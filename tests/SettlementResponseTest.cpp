// The Settle answer as the host's response, the response itself, and the offline client.

#include "WireTestSupport.h"

#include "EftSettlementResponseConversion.h"

#include <EftSettlementResponse.h>
#include <SpuriousSettlementServerClient.h>

#include <CapturingLogSink.h>
#include <EftPayment.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

using namespace ServerClient;

// A host reads the texts straight off the response settle() returns; a reference into that
// temporary would dangle.
static_assert(std::is_same_v<decltype(std::declval<EftSettlementResponse const&>().getMerchantPaymentReference()),
                             std::string> &&
                  std::is_same_v<decltype(std::declval<EftSettlementResponse const&>().getErrorMessage()), std::string>,
              "the text getters return copies");
// is_convertible_v asks for implicit conversion, which is stricter than is_constructible: marking
// the converting constructor explicit would stop the build here, before any test runs.
static_assert(std::is_convertible_v<TransactionProcessor::Payments::AuthorizationBaseResponseMessage const&,
                                    EftSettlementResponse>,
              "host code may initialise a response from its own message");

namespace
{

// One Settle answer and the host response expected from it. The row's result text is spliced
// between the SettleResponse tags, so an empty string stands for an answer that has no
// SettleResult element at all.
struct AnswerCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the table and made of
    // letters and digits.
    char const* name;
    char const* result; // what the answer holds inside Services:SettleResponse
    int errorCode;
    char const* errorMessage;
    // Compared with EXPECT_EQ, without a tolerance. That works because 1.5, 0.25 and 0.0 have
    // exact binary forms; a value such as 0.1 would depend on how the text is parsed.
    double responseTime;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(AnswerCase const& c, std::ostream* os) { *os << c.name; }

class SettlementAnswerConversion : public ::testing::TestWithParam<AnswerCase>
{
};

// Plays each row through the proxy's real Settle operation, so the answer is parsed from XML by
// the engine before convertFromGsoapresponse sees it. The conversion is thus tested on what the
// parser leaves behind for absent, empty and nil elements, not on structures filled in by hand.
TEST_P(SettlementAnswerConversion, GivesTheHostsResponse)
{
    AnswerCase const& c = GetParam();
    WireTest::StreamExchange exchange;
    // The request stays empty because only the answer matters here. It is allocated in the
    // exchange's context, so the exchange has to be declared first and outlive it.
    auto* const request = ServerClientBlob::soap_new_SettlementEntryPoint__SettlementRequest(exchange.context());
    ServerClientBlob::_Services__SettleResponse answer;
    // ASSERT rather than EXPECT: after a failed call the answer holds nothing worth converting,
    // and the checks below would only add noise.
    ASSERT_EQ(WireTest::callOperation(exchange, &ServerClientBlob::ClientProxy::Settle, request, answer,
                                      std::string("<SettleResponse xmlns=\"@S@\">") + c.result + "</SettleResponse>"),
              SOAP_OK);

    EftSettlementResponse const response = convertFromGsoapresponse(answer);
    EXPECT_EQ(response.getErrorCode(), c.errorCode);
    // Every code other than 0 counts as an error, so the rows with -1, 5 and 99 must all report
    // one.
    EXPECT_EQ(response.hasError(), c.errorCode != 0);
    EXPECT_EQ(response.getErrorMessage(), c.errorMessage);
    EXPECT_EQ(response.getResponseTime(), c.responseTime);
    // The answer's reference is never the merchant's payment reference.
    EXPECT_EQ(response.getMerchantPaymentReference(), "");
}

// The rows separate an empty result from a missing one. An empty SettleResult, or one without an
// ErrorCode, gives code 0 and so success, while an absent or nil SettleResult gives -1, the code
// of a request that was not answered.
INSTANTIATE_TEST_SUITE_P(
    Answers, SettlementAnswerConversion,
    ::testing::Values(
        AnswerCase{"SuccessWithMessageAndTime",
                   "<SettleResult><ErrorCode xmlns=\"@M@\">0</ErrorCode><ErrorMessage xmlns=\"@M@\">Settled</ErrorMessage>"
                   "<ResponseTime xmlns=\"@M@\">1.5</ResponseTime></SettleResult>",
                   0, "Settled", 1.5},
        AnswerCase{"ResultWithoutChildrenIsSuccess", "<SettleResult/>", 0, "", 0.0},
        AnswerCase{"NoResultIsNotAnswered", "", -1, "", 0.0},
        AnswerCase{"Refused",
                   "<SettleResult><ErrorCode xmlns=\"@M@\">5</ErrorCode><ErrorMessage xmlns=\"@M@\">Declined</ErrorMessage>"
                   "<ResponseTime xmlns=\"@M@\">0.25</ResponseTime></SettleResult>",
                   5, "Declined", 0.25},
        AnswerCase{"NinetyNine", "<SettleResult><ErrorCode xmlns=\"@M@\">99</ErrorCode></SettleResult>", 99, "", 0.0},
        AnswerCase{"ReferenceIsNotRead",
                   "<SettleResult><Reference xmlns=\"@M@\">ref-1</Reference>"
                   "<ErrorMessage xmlns=\"@M@\">no code</ErrorMessage></SettleResult>",
                   0, "no code", 0.0},
        AnswerCase{"NilResult",
                   "<SettleResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>", -1, "",
                   0.0}),
    [](::testing::TestParamInfo<AnswerCase> const& info) { return std::string(info.param.name); });

std::string streamed(EftSettlementResponse const& response)
{
    std::ostringstream text;
    text << response;
    return text.str();
}

TEST(EftSettlementResponse, FreshOneReportsNotAnswered)
{
    EftSettlementResponse const fresh;
    EXPECT_EQ(fresh.getErrorCode(), -1);
    EXPECT_TRUE(fresh.hasError());
    EXPECT_EQ(streamed(fresh), "MerchantPayment Reference : , ErrorCode : -1, ErrorMessage : , ResponseTime : 0");
}

// Every field set on the host message must reappear in the streamed text, in the fixed order
// reference, code, message, time.
TEST(EftSettlementResponse, TakesTheHostMessageAndStreamsIt)
{
    TransactionProcessor::Payments::AuthorizationBaseResponseMessage message;
    message.setMerchantPaymentReference("mpr-4");
    message.setErrorCode(0);
    message.setErrorMessage("OK");
    message.setResponseTime(2.75);
    EftSettlementResponse const response(message);
    EXPECT_FALSE(response.hasError());
    EXPECT_EQ(streamed(response), "MerchantPayment Reference : mpr-4, ErrorCode : 0, ErrorMessage : OK, ResponseTime : 2.75");

    // The outer braces matter: with parentheses this line would declare a function instead of a
    // variable. A default message carries the not-answered code, so the response made from it must
    // report an error as well.
    EftSettlementResponse const defaulted{TransactionProcessor::Payments::AuthorizationBaseResponseMessage()};
    EXPECT_EQ(defaulted.getErrorCode(), message.kNotAnsweredErrorCode);
    EXPECT_TRUE(defaulted.hasError());
}

// A payment that is not an electronic funds transfer, used to show that the offline client answers
// the same whatever kind it is given.
class CashPayment : public TransactionProcessor::Payments::IPayment
{
public:
    std::string getId() const override { return "cash-1"; }
};

TEST(SpuriousSettlementServerClient, AnswersWithoutNetworkOrLog)
{
    // Made before the client, so that lines logged while it is constructed would count too.
    CapturingLogSink sink;
    std::unique_ptr<ISettlementServerClient> const client = std::make_unique<SpuriousSettlementServerClient>();
    // Disconnecting a client that was never connected must be harmless, as must the second
    // disconnect at the end.
    client->disconnect();
    EXPECT_FALSE(client->connect());

    TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const eft("eft-1");
    CashPayment const cash;
    MerchantStoreSignature const signature{1, 2, "key"};
    // The casts give both pointers one type; a braced list of two different pointer types cannot
    // be deduced in a range-based for.
    for (TransactionProcessor::Payments::IPayment const* payment :
         {static_cast<TransactionProcessor::Payments::IPayment const*>(&eft),
          static_cast<TransactionProcessor::Payments::IPayment const*>(&cash)})
    {
        EftSettlementResponse const response = client->settle(*payment, signature);
        EXPECT_EQ(response.getErrorCode(), -1);
        EXPECT_TRUE(response.hasError());
        EXPECT_EQ(response.getErrorMessage(), "");
        EXPECT_EQ(response.getResponseTime(), 0.0);
    }
    client->disconnect();
    EXPECT_TRUE(sink.lines().empty());
}

} // namespace
