// Gateway answers, read by the engine as the service sends them, converted into the host's
// authorization result.

#include "AuthorizationConversionTestSupport.h"
#include "ScopedTimeZone.h"
#include "TimeTestSupport.h"

#include "EftAuthorizationResponseConversionFunctions.h"

#include <AuthorizationResult.h>
#include <CapturingLogSink.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ServerClient;
using namespace ServerClientBlob;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

namespace
{

// Replaces all occurrences. The search resumes behind the inserted value, so a value that contains
// the marker is not expanded again. The marker must not be empty, because an empty one is found at
// every position and the loop would not end.
std::string replaced(std::string text, std::string const& marker, std::string const& value)
{
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

// Reads an answer through the proxy's Authorize operation and converts what it read.
class AnswerReader
{
public:
    // `result` is the content of AuthorizeResult, with the prefixes a: (answer area),
    // b: (shared message area) and r: (request area); null for an answer without a result.
    ::testing::AssertionResult read(char const* result)
    {
        // The body is put together with @...@ placeholders first and the namespace names are
        // filled in afterwards, so the pieces stay readable and the names have one source.
        std::string body = "<AuthorizeResponse xmlns=\"@SERVICES@\">";
        // Null leaves out the AuthorizeResult element altogether, while an empty string still
        // writes it without content. The conversion treats the two differently, so the distinction
        // has to survive here.
        if (result != nullptr)
            body += std::string("<AuthorizeResult xmlns:a=\"@RESPONSE@\" xmlns:b=\"@MESSAGING@\" xmlns:r=\"@REQUEST@\">") +
                result + "</AuthorizeResult>";
        body += "</AuthorizeResponse>";
        // The names are looked up in the engine context that will parse the answer, so the text
        // matches whatever that context expects.
        body = replaced(body, "@SERVICES@", ns("Services"));
        body = replaced(body, "@RESPONSE@", ns("AuthorizationEntryPointMessagesResponse"));
        body = replaced(body, "@MESSAGING@", ns("MessagingEntryPoint"));
        body = replaced(body, "@REQUEST@", ns("AuthorizationEntryPointMessagesRequest"));
        // An empty request, needed because the operation takes one. It is allocated in the
        // exchange's context, and its content plays no part in the answer.
        auto* const wrapper = soap_new__Services__Authorize(exchange_.context());
        // Runs the real proxy call against the prepared envelope, so the generated reader fills
        // response_ just as it would for a live answer. The result code is passed back through the
        // lambda.
        int const code = exchange_.run(WireTest::dataContractEnvelope(body), [&](ClientProxy& proxy) {
            return proxy.Authorize(nullptr, nullptr, wrapper, response_);
        });
        if (code != SOAP_OK)
            return ::testing::AssertionFailure() << "engine error " << code;
        return ::testing::AssertionSuccess();
    }

    // What the response points to lives in the exchange's context, so the reference and everything
    // reached through it are valid only as long as this reader.
    _Services__AuthorizeResponse const& response() const { return response_; }

private:
    std::string ns(char const* prefix) { return WireTest::namespaceOf(exchange_.context(), prefix); }

    // Declared before response_ and therefore destroyed after it, so the context outlives the
    // structure whose pointers lead into it.
    WireTest::StreamExchange exchange_;
    _Services__AuthorizeResponse response_;
};

using TimeTest::utc;

// An answer, the checks on the host result it must lead to, and the exact log lines expected on
// the way. An empty list of lines means that the conversion must stay silent.
struct AnswerCase
{
    char const* name;
    char const* result;
    // The checks may use ASSERT macros, which return from the lambda alone, so the log lines are
    // still compared afterwards.
    std::function<void(Eft::AuthorizationResult const&)> check;
    std::vector<std::string> lines;
};

void PrintTo(AnswerCase const& c, std::ostream* os) { *os << c.name; }

// Compares with a newly made result instead of fixed values, so it follows the host's own
// defaults. The error code is left to the callers, because a missing result and an empty one agree
// in everything checked here but differ in that code.
void expectUntouchedDefaults(Eft::AuthorizationResult const& result)
{
    Eft::AuthorizationResult const fresh;
    EXPECT_EQ(result.getAuthorizationCode(), fresh.getAuthorizationCode());
    EXPECT_TRUE(result.getAuthorizationDateTime().is_not_a_date_time());
    EXPECT_EQ(result.getAuthorizationEntity(), fresh.getAuthorizationEntity());
    EXPECT_EQ(result.getErrorMessage(), fresh.getErrorMessage());
    EXPECT_EQ(result.getResponseTime(), fresh.getResponseTime());
    EXPECT_EQ(result.getMerchantPaymentReference(), fresh.getMerchantPaymentReference());
    EXPECT_FALSE(result.getCardDetails());
    EXPECT_FALSE(result.getEmvResult());
    EXPECT_FALSE(result.getPaymentChannelDetails());
    EXPECT_EQ(result.getAcquirerReferenceData(), "");
}

// Fills the elements with recognizable values, including some for which the check below has no
// getter, such as CardSchemeName and IssuingCountry. The channel's children carry the prefix r:
// because their type belongs to the request area.
char const* const fullAnswer = R"(
    <a:AuthCode>123456</a:AuthCode>
    <a:AuthDateTimeUtc>2024-03-05T14:07:12Z</a:AuthDateTimeUtc>
    <a:AuthEntity>CardIssuer</a:AuthEntity>
    <a:AvsHouseNumberResult>Matched</a:AvsHouseNumberResult>
    <a:AvsPostcodeResult>PartialMatch</a:AvsPostcodeResult>
    <a:CardAcceptorDisplayData>APPROVED</a:CardAcceptorDisplayData>
    <a:CardAcceptorPrinterData>AUTH CODE 123456</a:CardAcceptorPrinterData>
    <a:CardDetails><a:CardCollectionId>3</a:CardCollectionId><a:CardSchemeId>11</a:CardSchemeId>
      <a:CardSchemeName>VISA</a:CardSchemeName><a:ExpiryMM>12</a:ExpiryMM><a:ExpiryYY>27</a:ExpiryYY>
      <a:IssueNo>02</a:IssueNo><a:IssuingCountry>826</a:IssuingCountry><a:PanStarred>************1234</a:PanStarred>
      <a:StartMM>01</a:StartMM><a:StartYY>22</a:StartYY></a:CardDetails>
    <a:ConfirmationRequest>CONFIRM</a:ConfirmationRequest>
    <a:CscResult>NotMatched</a:CscResult>
    <a:EftPaymentId>eft-9</a:EftPaymentId>
    <a:EmvResult><a:Iad>91AB</a:Iad><a:Isd>72CD</a:Isd></a:EmvResult>
    <a:MerchantTokenId>MTOK-1</a:MerchantTokenId>
    <a:PaymentChannel><r:AcquirerId>5</r:AcquirerId><r:CardAcceptorNumber>CAN9</r:CardAcceptorNumber>
      <r:Stan>77</r:Stan><r:TerminalId>T9</r:TerminalId></a:PaymentChannel>
    <a:PinPadData>PPD</a:PinPadData>
    <a:PreAuthReference>PRE-1</a:PreAuthReference>
    <a:RecurringPaymentDeclineResult>DoNotTryAgain</a:RecurringPaymentDeclineResult>
    <a:ReferralNumber>0800123</a:ReferralNumber>
    <a:ResponseCode>00</a:ResponseCode>
    <a:ReversalResponseDetails><a:AcquirerReferenceData>ARD</a:AcquirerReferenceData></a:ReversalResponseDetails>
    <a:SchemeReferenceData>SRD</a:SchemeReferenceData>
    <b:Reference>merchant-ref-1</b:Reference>
    <b:ErrorCode>0</b:ErrorCode>
    <b:ErrorMessage>none</b:ErrorMessage>
    <b:ResponseTime>0.125</b:ResponseTime>)";

// Builds the warning for an unmappable address check result. The generated type name is part of
// the text.
std::string avsLine(int value)
{
    return "convertFromGsoapEnumPtr::Authorization::AuthorizationEntryPointMessages__AvsResultType out of range = " +
        std::to_string(value);
}

std::vector<AnswerCase> const answerCases{
    {"WithoutResultIsTheHostDefault", nullptr,
     [](Eft::AuthorizationResult const& r) {
         // Without a result the host keeps its default error code, which counts as an error, so an
         // answer lacking its content is not mistaken for an approval.
         EXPECT_EQ(r.getErrorCode(), Eft::AuthorizationResult().getErrorCode());
         EXPECT_TRUE(r.hasError());
         expectUntouchedDefaults(r);
     },
     {}},
    {"EmptyResultIsSuccess", "",
     [](Eft::AuthorizationResult const& r) {
         // Once the result element is there, a missing ErrorCode reads as 0, which is success.
         // Everything else keeps its default.
         EXPECT_EQ(r.getErrorCode(), 0);
         EXPECT_FALSE(r.hasError());
         expectUntouchedDefaults(r);
     },
     {}},
    {"EveryElementReachesItsSetter", fullAnswer,
     [](Eft::AuthorizationResult const& r) {
         // Neighbouring fields of the same type get different values, for instance expiry month 12
         // and start month 01, or Matched for the house number and PartialMatch for the postcode,
         // so exchanged setters would be noticed.
         EXPECT_EQ(r.getAuthorizationCode(), "123456");
         EXPECT_EQ(r.getAuthorizationDateTime(), utc(2024, 3, 5, 14, 7, 12));
         EXPECT_EQ(r.getAuthorizationEntity(), Eft::AuthorizationEntityType::CardIssuer);
         EXPECT_EQ(r.getAddressVerificationSystemHouseNumberResult(), Eft::AddressVerificationSystemResultType::Matched);
         EXPECT_EQ(r.getAddressVerificationSystemPostcodeResult(), Eft::AddressVerificationSystemResultType::PartialMatch);
         EXPECT_EQ(r.getCardAcceptorDisplayData(), "APPROVED");
         EXPECT_EQ(r.getCardAcceptorPrinterData(), "AUTH CODE 123456");
         // Guards the dereferences that follow; a missing record ends this check instead of
         // crashing the test run.
         ASSERT_TRUE(r.getCardDetails());
         EXPECT_EQ(r.getCardDetails()->getCardSchemeId(), 11);
         EXPECT_EQ(r.getCardDetails()->getExpiryDateMM(), "12");
         EXPECT_EQ(r.getCardDetails()->getExpiryDateYY(), "27");
         EXPECT_EQ(r.getCardDetails()->getIssueNumber(), "02");
         EXPECT_EQ(r.getCardDetails()->getStarredPrimaryAccountNumber(), "************1234");
         EXPECT_EQ(r.getCardDetails()->getStartDateMM(), "01");
         EXPECT_EQ(r.getCardDetails()->getStartDateYY(), "22");
         EXPECT_EQ(r.getCardSecurityCodeResult(), Eft::CardSecurityCodeResultType::NotMatched);
         EXPECT_EQ(r.getElectronicFundsTransferPaymentId(), "eft-9");
         ASSERT_TRUE(r.getEmvResult());
         EXPECT_EQ(r.getEmvResult()->getIssuerAuthenticationData(), "91AB");
         EXPECT_EQ(r.getEmvResult()->getIssuerScriptData(), "72CD");
         EXPECT_EQ(r.getErrorCode(), 0);
         EXPECT_EQ(r.getErrorMessage(), "none");
         EXPECT_EQ(r.getMerchantTokenId(), "MTOK-1");
         ASSERT_TRUE(r.getPaymentChannelDetails());
         EXPECT_EQ(r.getPaymentChannelDetails()->getCardAcceptorNumber(), "CAN9");
         EXPECT_EQ(r.getPaymentChannelDetails()->getSystemTraceAuditNumber(), 77);
         EXPECT_EQ(r.getPaymentChannelDetails()->getTerminalIdentifier(), "T9");
         EXPECT_EQ(r.getPinPadData(), "PPD");
         EXPECT_EQ(r.getPreauthorizationReference(), "PRE-1");
         EXPECT_EQ(r.getRecurringPaymentDeclineResult(), Eft::RecurringPaymentDeclineResultType::DoNotTryAgain);
         EXPECT_EQ(r.getReferralNumber(), "0800123");
         EXPECT_EQ(r.getResponseCode(), "00");
         // 0.125 has an exact binary form, so reading the decimal text adds no rounding error.
         EXPECT_DOUBLE_EQ(r.getResponseTime(), 0.125);
         EXPECT_EQ(r.getAcquirerReferenceData(), "ARD");
         EXPECT_EQ(r.getSchemeReferenceData(), "SRD");
         // The answer's reference and confirmation request are not the host's business.
         EXPECT_EQ(r.getMerchantPaymentReference(), "");
     },
     {}},
    {"ErrorAnswer", "<b:ErrorCode>5</b:ErrorCode><b:ErrorMessage>Declined</b:ErrorMessage>",
     [](Eft::AuthorizationResult const& r) {
         EXPECT_EQ(r.getErrorCode(), 5);
         EXPECT_TRUE(r.hasError());
         EXPECT_EQ(r.getErrorMessage(), "Declined");
     },
     {}},
    {"NotSetPostcodeResultIsLoggedAndZero", "<a:AvsPostcodeResult>NotSet</a:AvsPostcodeResult>",
     [](Eft::AuthorizationResult const& r) {
         // NotSet is a regular value on the wire, number 0, but has no bit on the host side. It
         // therefore ends as zero with a warning, like a number outside the range.
         EXPECT_EQ(static_cast<int>(r.getAddressVerificationSystemPostcodeResult()), 0);
     },
     {avsLine(0)}},
    {"MatchedCardSecurityCodeAndIssuerEntity", "<a:AuthEntity>CardIssuer</a:AuthEntity><a:CscResult>Matched</a:CscResult>",
     [](Eft::AuthorizationResult const& r) {
         // Plain numbers pin the host's bit values, which comparing enumerators would not: wire
         // number 2 gives 1 << 1 = 2, and wire number 4 gives 1 << 3 = 8.
         EXPECT_EQ(static_cast<int>(r.getCardSecurityCodeResult()), 2);
         EXPECT_EQ(static_cast<int>(r.getAuthorizationEntity()), 8);
     },
     {}},
    {"EpochAuthorizationTime", "<a:AuthDateTimeUtc>1970-01-01T00:00:00Z</a:AuthDateTimeUtc>",
     [](Eft::AuthorizationResult const& r) { EXPECT_EQ(r.getAuthorizationDateTime(), utc(1970, 1, 1, 0, 0, 0)); }, {}},
    // A 32-bit time_t holds this second as -1, which is also what the engine makes of every
    // time past the platform's limits: it cannot be told apart from them.
    {"AuthorizationTimeBefore1970", "<a:AuthDateTimeUtc>1969-12-31T23:59:59Z</a:AuthDateTimeUtc>",
     [](Eft::AuthorizationResult const& r) {
         // The first argument holds for a 64-bit time_t and the second for a 32-bit one. One
         // second earlier is -2, which has no double meaning, so the next case expects the same
         // time on both.
         EXPECT_EQ(r.getAuthorizationDateTime(),
                   TimeTest::onThisPlatform(utc(1969, 12, 31, 23, 59, 59), TimeTest::none()));
     },
     {}},
    {"AuthorizationTimeTwoSecondsBefore1970", "<a:AuthDateTimeUtc>1969-12-31T23:59:58Z</a:AuthDateTimeUtc>",
     [](Eft::AuthorizationResult const& r) { EXPECT_EQ(r.getAuthorizationDateTime(), utc(1969, 12, 31, 23, 59, 58)); }, {}},
    {"ChannelWithOnlyAStan", "<a:PaymentChannel><r:Stan>42</r:Stan></a:PaymentChannel>",
     [](Eft::AuthorizationResult const& r) {
         // The record is created as soon as the channel element exists, and the texts missing from
         // it stay empty.
         ASSERT_TRUE(r.getPaymentChannelDetails());
         EXPECT_EQ(r.getPaymentChannelDetails()->getSystemTraceAuditNumber(), 42);
         EXPECT_EQ(r.getPaymentChannelDetails()->getCardAcceptorNumber(), "");
         EXPECT_EQ(r.getPaymentChannelDetails()->getTerminalIdentifier(), "");
     },
     {}},
    {"EmptyEmvResultStillGivesOne", "<a:EmvResult/>",
     [](Eft::AuthorizationResult const& r) {
         // The presence of the element decides whether the host gets a record, not its content.
         ASSERT_TRUE(r.getEmvResult());
         EXPECT_EQ(r.getEmvResult()->getIssuerAuthenticationData(), "");
     },
     {}},
    {"ReversalAnswerWithoutReferenceData", "<a:ReversalResponseDetails/><a:CardDetails/>",
     [](Eft::AuthorizationResult const& r) {
         // Both elements are present but empty. The reversal part contributes an empty text, and
         // the card part still creates a record, with scheme id 0.
         EXPECT_EQ(r.getAcquirerReferenceData(), "");
         ASSERT_TRUE(r.getCardDetails());
         EXPECT_EQ(r.getCardDetails()->getCardSchemeId(), 0);
     },
     {}},
};

class AuthorizationConversionResponse : public ::testing::TestWithParam<AnswerCase>
{
};

INSTANTIATE_TEST_SUITE_P(Answers, AuthorizationConversionResponse, ::testing::ValuesIn(answerCases),
                         [](::testing::TestParamInfo<AnswerCase> const& info) { return info.param.name; });

// Sends each answer through the engine and the conversion, then runs the case's own checks and
// compares the log lines. The reader has to stay alive throughout, because the conversion follows
// pointers into its context.
TEST_P(AuthorizationConversionResponse, FillsTheHostResult)
{
    AnswerCase const& c = GetParam();
    AnswerReader reader;
    ASSERT_TRUE(reader.read(c.result));
    // Opened after reading, so lines from the engine's side are not mixed in. The trace level also
    // lets less severe lines through, which would then fail the warning check below.
    CapturingLogSink sink(LOG_TRACE);
    Eft::AuthorizationResult const result = convertFromGsoapresponse(reader.response());
    c.check(result);
    std::vector<std::string> lines;
    for (auto const& line : sink.lines())
    {
        EXPECT_EQ(line.level, LOG_WARNING);
        lines.push_back(line.text);
    }
    // Comparing whole lists also fails on a line too many, as when a clean answer causes a
    // warning.
    EXPECT_EQ(lines, c.lines);
}

// Answer times as the service may write them, read by the engine and handed to the host: on
// the platform's limits, past what any host time holds, and without a zone designator.
TEST(AuthorizationConversionResponseTimes, ReachTheHostAsUtcOrAsNotADateTime)
{
    // A terminal kept in New York's local time: the wire still speaks UTC.
    ScopedTimeZone const newYork("America/New_York");
    // Proves that the zone switch took effect. If zone data were missing and local time equalled
    // UTC, the texts without a designator would pass even when read as local time. In winter New
    // York is five hours behind, hence the 5.
    ASSERT_EQ(5, ScopedTimeZone::hoursBehindUtcAt(TimeTest::kWinterInstant)) << "no zone data for America/New_York";
    using TimeTest::none;
    struct Case
    {
        // The text goes onto the wire as it stands. The two times beside it are the results
        // expected for each width of time_t.
        char const* text;
        boost::posix_time::ptime withSixtyFourBits;
        boost::posix_time::ptime withThirtyTwoBits;
    };
    // The shared result of five spellings: no designator is read as UTC, a fraction of a second is
    // dropped, and 09:07:09-05:00 is 14:07:09 in UTC.
    boost::posix_time::ptime const winter = utc(2024, 3, 5, 14, 7, 9);
    // The limits come in pairs. 2038-01-19T03:14:07Z is second 2147483647, the last a 32-bit
    // time_t holds, and 1901-12-13T20:45:52Z is second -2147483648, the first. The host's times
    // cover the years 1400 to 9999, so 9999-12-31T23:59:59-01:00 falls outside: in UTC it is
    // already in year 10000. Beyond a limit the expected result is not-a-date-time, not a wrapped
    // or clipped time.
    for (Case const& c : std::vector<Case>{
             {"2024-03-05T14:07:09", winter, winter},
             {"2024-03-05T14:07:09.1234567", winter, winter},
             {"2024-03-05T14:07:09Z", winter, winter},
             {"2024-03-05T09:07:09-05:00", winter, winter},
             {"20240305T140709", winter, winter},
             {"2038-01-19T03:14:07Z", utc(2038, 1, 19, 3, 14, 7), utc(2038, 1, 19, 3, 14, 7)},
             {"2038-01-19T03:14:08Z", utc(2038, 1, 19, 3, 14, 8), none()},
             {"2038-01-19T03:14:08", utc(2038, 1, 19, 3, 14, 8), none()},
             {"1901-12-13T20:45:52Z", utc(1901, 12, 13, 20, 45, 52), utc(1901, 12, 13, 20, 45, 52)},
             {"1901-12-13T20:45:51Z", utc(1901, 12, 13, 20, 45, 51), none()},
             {"9999-12-31T23:59:59Z", utc(9999, 12, 31, 23, 59, 59), none()},
             {"9999-12-31T23:59:59-01:00", none(), none()},
             {"10000-01-01T00:00:00Z", none(), none()},
             {"1400-01-01T00:00:00Z", utc(1400, 1, 1, 0, 0, 0), none()},
             {"1399-12-31T23:59:59Z", none(), none()},
             {"0001-01-01T00:00:00", none(), none()}, // a data-contract service's unset time (its minimum value)
             {"-0044-03-15T12:00:00Z", none(), none()},
             {"2147483648-01-01T00:00:00Z", none(), none()},
             {"99999999999999999999999999-12-31T23:59:59Z", none(), none()}})
    {
        SCOPED_TRACE(c.text);
        // Made anew for each text and before the conversion, so its count covers this case alone.
        TimeTest::ConversionsOutsideHostYears const outside;
        AnswerReader reader;
        // The temporary string lives until the end of the full expression, so the pointer stays
        // valid while the answer is read.
        ASSERT_TRUE(reader.read((std::string("<a:AuthDateTimeUtc>") + c.text + "</a:AuthDateTimeUtc>").c_str()));
        Eft::AuthorizationResult const result = convertFromGsoapresponse(reader.response());
        EXPECT_EQ(TimeTest::onThisPlatform(c.withSixtyFourBits, c.withThirtyTwoBits), result.getAuthorizationDateTime());
        // Formatting takes the date apart into year, month and day, which throws for a value
        // outside the supported years. That catches a broken time which merely compares as
        // expected.
        EXPECT_NO_THROW(boost::posix_time::to_iso_extended_string(result.getAuthorizationDateTime()));
        // Times outside the host's years must be sorted out beforehand, so none of them may get as
        // far as the host's own conversion.
        EXPECT_EQ(outside.sinceMade(), 0u) << "reached the host's conversion";
    }
}

// Draws the line between a time out of range, which still gives a usable answer, and text that is
// not a time at all, which makes reading the whole answer fail. The samples include trailing
// words, an oversized offset, a third digit in the seconds and a three-digit month.
TEST(AuthorizationConversionResponseTimes, TextThatIsNoDateTimeFailsTheAnswer)
{
    for (char const* text : {"2024-03-05T14:07:09 and more", "2024-03-05T14:07:09+99999:00", "2024-03-05T14:07:090",
                             "2024-003-05T14:07:09Z", "yesterday"})
    {
        SCOPED_TRACE(text);
        AnswerReader reader;
        EXPECT_FALSE(reader.read((std::string("<a:AuthDateTimeUtc>") + text + "</a:AuthDateTimeUtc>").c_str()));
    }
}

// Numbers beyond the tables only arrive from an engine reading leniently, so they are set here.
TEST(AuthorizationConversionResponseParts, UnknownNumbersAreLoggedAndZero)
{
    WireTest::StreamExchange exchange;
    soap* const context = exchange.context();
    auto* const answer = soap_new_AuthorizationEntryPointMessagesResponse__EftResponse(context);
    // The generated structure holds optional values as pointers, so each number needs a slot of
    // its own. The slot comes from the context and is released with it, so nothing is freed here.
    // The raw memory suits enumerations, which need no constructor; the assignment gives it its
    // value.
    auto const boxed = [context](auto value) {
        auto* slot = static_cast<decltype(value)*>(soap_malloc(context, sizeof(value)));
        *slot = value;
        return slot;
    };
    // Numbers outside the code tables but inside what each enumeration can hold: the
    // generated reader never produces them, the conversion must still not map them.
    answer->AuthEntity = boxed(static_cast<AuthorizationEntryPointMessages__AuthEntityType>(6));
    answer->CscResult = boxed(AuthorizationEntryPointMessages__CscResultType__NotSet);
    answer->RecurringPaymentDeclineResult =
        boxed(static_cast<AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType>(7));
    // Only borrows the answer, which belongs to the context. The exchange is declared earlier and
    // so outlives this structure.
    _Services__AuthorizeResponse response;
    response.AuthorizeResult = answer;

    CapturingLogSink sink(LOG_WARNING);
    Eft::AuthorizationResult const result = convertFromGsoapresponse(response);
    EXPECT_EQ(static_cast<int>(result.getAuthorizationEntity()), 0);
    EXPECT_EQ(static_cast<int>(result.getCardSecurityCodeResult()), 0);
    EXPECT_EQ(static_cast<int>(result.getRecurringPaymentDeclineResult()), 0);
    std::vector<std::string> lines;
    for (auto const& line : sink.lines())
        lines.push_back(line.text);
    // Besides the texts, this fixes the order in which the conversion handles the three fields.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "convertFromGsoapEnumPtr::Authorization::AuthorizationEntryPointMessages__AuthEntityType out of range = 6",
                  "convertFromGsoapEnumPtr::Authorization::AuthorizationEntryPointMessages__CscResultType out of range = 0",
                  "convertFromGsoapEnumPtr::Authorization::AuthorizationEntryPointMessages__"
                  "RecurringPaymentDeclineResultType out of range = 7"}));
}

// Calls the four part setters directly with null, as for an answer that lacks those elements. They
// must neither fail nor leave empty records behind, which the shared check of defaults would
// reveal.
TEST(AuthorizationConversionResponseParts, NullPartsChangeNothing)
{
    Eft::AuthorizationResult result;
    setCardDetails(result, nullptr);
    setEmvResult(result, nullptr);
    setPaymentChannel(result, nullptr);
    setReversalResponseDetails(result, nullptr);
    expectUntouchedDefaults(result);
}

// A record already attached to the result is filled in place: fields present on the wire overwrite
// it, and the others keep what they held.
TEST(AuthorizationConversionResponseParts, CardDetailsUpdateTheResultsOwnRecord)
{
    WireTest::StreamExchange exchange;
    Eft::AuthorizationResult result;
    auto existing = std::make_shared<Eft::AuthorizationResultCardDetails>();
    existing->setExpiryDateMM("11");
    existing->setCardSchemeId(4);
    result.setCardDetails(existing);

    auto* const card = soap_new_AuthorizationEntryPointMessagesResponse__CardDetails(exchange.context());
    // The masked number is the one field given, so expiry month 11 and scheme id 4 have nothing to
    // replace them.
    card->PanStarred = soap_new_std__string(exchange.context());
    *card->PanStarred = "****1234";
    setCardDetails(result, card);
    // Compares the pointers, not the contents. A replaced record would leave existing unchanged,
    // and the checks after this one read through existing.
    ASSERT_EQ(result.getCardDetails(), existing);
    EXPECT_EQ(existing->getExpiryDateMM(), "11");
    EXPECT_EQ(existing->getCardSchemeId(), 4);
    EXPECT_EQ(existing->getStarredPrimaryAccountNumber(), "****1234");
}

} // namespace
