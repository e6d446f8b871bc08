// Host enumerations as request wire values and wire outcomes as host values, with the
// level-3 lines for values that have no counterpart.

#include "AuthorizationConversionTestSupport.h"
#include "EftAuthorizationRequestTestPayments.h"

#include "EftAuthorizationRequestEnumConversions.h"
#include "EftAuthorizationResponseConversionFunctions.h"

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ServerClient;
using namespace EftAuthorizationRequestTestPayments;
using namespace ServerClientBlob;

namespace
{

// Turns the pointer a conversion returns into a comparable value: null, meaning that the element
// is left out of the message, becomes an empty optional. The number is copied out at once, so the
// result does not depend on how long the engine's memory lives.
template <typename Wire>
boost::optional<int> numberOf(Wire const* wire)
{
    return wire ? boost::optional<int>(static_cast<int>(*wire)) : boost::none;
}

// One host number and what must become of it. The host side is a plain int so that the table can
// hold numbers without an enumerator, such as -1 or 7. An empty wire value expects two things
// together: no element and one warning line.
struct ToWireCase
{
    // Also the type name expected inside the log line, so it has to match the converter's spelling
    // exactly.
    char const* enumeration;
    int host;
    boost::optional<int> wire;
    // Type-erased, so that conversions of seven different enumerations fit in one table and one
    // test body.
    std::function<boost::optional<int>(int, soap*)> convert;
};

void PrintTo(ToWireCase const& c, std::ostream* os) { *os << c.enumeration << " " << c.host; }

// Wraps the conversion for one host enumeration. Host cannot be deduced from the int argument and
// must be named by the caller; the cast inside the lambda then selects the conversion to run.
template <typename Host>
std::function<boost::optional<int>(int, soap*)> toWire()
{
    return [](int host, soap* context) { return numberOf(convertToGsoapEnumPtr(static_cast<Host>(host), context)); };
}

// Probes the ends of each range and the numbers just outside. Zero needs care: it is a real value
// for AuthorizationType, EncryptedCardDataFormatType and EncryptionType, but counts as out of
// range for the other four.
std::vector<ToWireCase> toWireCases()
{
    auto const authorizationType = toWire<Payments::AuthorizationType>();
    auto const captureMode = toWire<Payments::CaptureModeType>();
    auto const engagement = toWire<Payments::CardholderEngagementMethodType>();
    auto const verification = toWire<Payments::CardholderVerificationMethodType>();
    auto const dcc = toWire<Eft::DynamicCurrencyConversionIndicatorType>();
    auto const format = toWire<Payments::EncryptedCardDataFormatType>();
    auto const encryption = toWire<Payments::EncryptionType>();
    // The last row spells the smallest int as -2147483647 - 1, because the literal 2147483648 does
    // not fit an int before the minus sign is applied.
    return {
        {"AuthorizationType", 0, 0, authorizationType},
        {"AuthorizationType", 6, 6, authorizationType},
        {"AuthorizationType", 7, boost::none, authorizationType}, // SalePreAuth is never sent
        {"AuthorizationType", -1, boost::none, authorizationType},
        {"CaptureModeType", 0, boost::none, captureMode},
        {"CaptureModeType", 1, 1, captureMode},
        {"CaptureModeType", 4, 4, captureMode},
        {"CaptureModeType", 7, 7, captureMode},
        {"CaptureModeType", 8, boost::none, captureMode},
        {"CardholderEngagementMethodType", 0, boost::none, engagement},
        {"CardholderEngagementMethodType", 1, 1, engagement},
        {"CardholderEngagementMethodType", 6, 6, engagement},
        {"CardholderEngagementMethodType", 7, boost::none, engagement},
        {"CardholderVerificationMethodType", 0, boost::none, verification},
        {"CardholderVerificationMethodType", 11, 11, verification},
        {"CardholderVerificationMethodType", 12, boost::none, verification},
        {"DynamicCurrencyConversionIndicatorType", 0, boost::none, dcc},
        {"DynamicCurrencyConversionIndicatorType", 3, 3, dcc},
        {"DynamicCurrencyConversionIndicatorType", 4, boost::none, dcc},
        {"EncryptedCardDataFormatType", 0, 0, format},
        {"EncryptedCardDataFormatType", 1, boost::none, format},
        {"EncryptionType", 0, 0, encryption},
        {"EncryptionType", 1, 1, encryption},
        {"EncryptionType", 2, boost::none, encryption}, // Aes exists for settlement only
        {"EncryptionType", -2147483647 - 1, boost::none, encryption},
    };
}

class AuthorizationConversionEnumToWire : public ::testing::TestWithParam<ToWireCase>
{
};

INSTANTIATE_TEST_SUITE_P(HostValues, AuthorizationConversionEnumToWire, ::testing::ValuesIn(toWireCases()));

// Converts twice: first with a sink at warning level, where an unmappable number must leave
// exactly one line, then with one at error level, where the result must be the same and no line
// may appear.
TEST_P(AuthorizationConversionEnumToWire, MapsByNumberOrLogsAndLeavesOut)
{
    ToWireCase const& c = GetParam();
    WireTest::StreamExchange exchange;
    CapturingLogSink sink(LOG_WARNING);
    EXPECT_OPTIONAL_EQ(c.convert(c.host, exchange.context()), c.wire);
    if (c.wire)
    {
        EXPECT_TRUE(sink.lines().empty()) << sink.joined();
    }
    else
    {
        // Has to stop the test on failure, because the next checks index the first line. For
        // CaptureModeType 8 the text is "convertToGsoapEnumPtr::CaptureModeType out of range = 8".
        ASSERT_EQ(sink.lines().size(), 1u);
        EXPECT_EQ(sink.lines()[0].level, LOG_WARNING);
        EXPECT_EQ(sink.lines()[0].text,
                  std::string("convertToGsoapEnumPtr::") + c.enumeration + " out of range = " + std::to_string(c.host));
    }

    CapturingLogSink quiet(LOG_ERROR);
    EXPECT_OPTIONAL_EQ(c.convert(c.host, exchange.context()), c.wire);
    EXPECT_TRUE(quiet.lines().empty());
}

// Puts seven unmappable numbers into one request and checks that the warnings follow the order of
// the elements in the message, not the order of the setters: encryptionType is set before the card
// data format here, yet its line comes second. The request must still be sent.
TEST(AuthorizationConversionEnumToWire, OutOfRangeLinesComeInMessageOrder)
{
    EftAuthorizationRequest request(fullPayment());
    request.setAuthType(static_cast<Payments::AuthorizationType>(7));
    request.setCaptureMode(static_cast<Payments::CaptureModeType>(0));
    // Works on a copy and sets it back. The dereference relies on fullPayment supplying card
    // details.
    EftAuthorizationCardDetails card = *request.getCardDetails();
    card.encryptionType = static_cast<Payments::EncryptionType>(2);
    card.encryptedCardDataFormatType = static_cast<Payments::EncryptedCardDataFormatType>(3);
    request.setCardDetails(card);
    request.setCardholderEngagementMethod(static_cast<Payments::CardholderEngagementMethodType>(-4));
    request.setCvm(static_cast<Payments::CardholderVerificationMethodType>(12));
    // The indicator is given no number and so is zero, which produces the seventh line. The two
    // 0.0 amounts are left out of the Dcc element expected below.
    request.setDynamicCurrencyConversionDetails(EftAuthorizationDynamicCurrencyConversionDetails{10.0, 826, 1.0, 0.0, 0.0,
                                                                                               {}});
    // Opened once the request is complete, so the captured lines belong to the conversion and the
    // sending.
    CapturingLogSink sink(LOG_WARNING);
    AuthorizationConversionTest::WrittenRequest written;
    ASSERT_TRUE(written.convertAndSend(request));

    std::vector<std::string> lines;
    for (auto const& line : sink.lines())
        lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "convertToGsoapEnumPtr::AuthorizationType out of range = 7",
                         "convertToGsoapEnumPtr::CaptureModeType out of range = 0",
                         "convertToGsoapEnumPtr::EncryptedCardDataFormatType out of range = 3",
                         "convertToGsoapEnumPtr::EncryptionType out of range = 2",
                         "convertToGsoapEnumPtr::CardholderEngagementMethodType out of range = -4",
                         "convertToGsoapEnumPtr::CardholderVerificationMethodType out of range = 12",
                         "convertToGsoapEnumPtr::DynamicCurrencyConversionIndicatorType out of range = 0",
                     }));
    // Only the enumerated elements are missing; the rest of the card and the offer go out.
    EXPECT_EQ(written.element("CardDetails"),
              "CardDetails{CardCollectionId=7,CardSchemeId=11,EncryptedCardData=ENCRYPTEDCARDDATA0123456789ABCDEF,"
              "EncryptionKeyId=KEY-0001,IV=IV0123456789,IssueNo=03,StartMM=01,StartYY=22}");
    EXPECT_EQ(written.element("Dcc"), "Dcc{ConversionRate=1.000000,MerchantCurrencyAmount=10.000000,MerchantCurrencyId=826}");
    // An absent element reads as an empty string.
    EXPECT_EQ(written.element("AuthorizationType"), "");
    EXPECT_EQ(written.element("CaptureModeType"), "");
}

// --- answer outcomes ----------------------------------------------------------------------

struct FromWireCase
{
    char const* wireType;
    int wire;
    int host; // 0 with a line for anything unmappable
    std::function<int(int)> convert;
};

void PrintTo(FromWireCase const& c, std::ostream* os) { *os << c.wireType << " " << c.wire; }

// The counterpart of toWire. This direction takes the enumeration by value and needs no engine
// context, and an unmappable number comes back as zero instead of as a missing value.
template <typename Wire>
std::function<int(int)> fromWire()
{
    return [](int wire) { return static_cast<int>(convertFromGsoapEnumPtr(static_cast<Wire>(wire))); };
}

std::vector<FromWireCase> fromWireCases()
{
    std::vector<FromWireCase> cases;
    // Host outcomes are single bits, so wire number n becomes 1 << (n - 1): 1, 2, 3 and 4 give 1,
    // 2, 4 and 8. Numbers below 1 or above the highest expect 0; with a highest of 3, wire 4 gives
    // 0 rather than 8. The range test comes first, so a negative shift is never evaluated.
    auto const add = [&](char const* type, std::function<int(int)> const& convert, int highest) {
        for (int wire : {-1, 0, 1, 2, 3, 4, 5})
            cases.push_back({type, wire, wire >= 1 && wire <= highest ? 1 << (wire - 1) : 0, convert});
    };
    add("AuthorizationEntryPointMessages__AvsResultType", fromWire<AuthorizationEntryPointMessages__AvsResultType>(), 4);
    add("AuthorizationEntryPointMessages__CscResultType", fromWire<AuthorizationEntryPointMessages__CscResultType>(), 3);
    add("AuthorizationEntryPointMessages__AuthEntityType", fromWire<AuthorizationEntryPointMessages__AuthEntityType>(), 4);
    add("AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType",
        fromWire<AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType>(), 4);
    return cases;
}

class AuthorizationConversionEnumFromWire : public ::testing::TestWithParam<FromWireCase>
{
};

INSTANTIATE_TEST_SUITE_P(WireValues, AuthorizationConversionEnumFromWire, ::testing::ValuesIn(fromWireCases()));

// A host value of 0 doubles as the mark for "must be logged", which works because no mapped wire
// number yields 0.
TEST_P(AuthorizationConversionEnumFromWire, MapsOntoSingleBitsOrLogsZero)
{
    FromWireCase const& c = GetParam();
    CapturingLogSink sink(LOG_WARNING);
    EXPECT_EQ(c.convert(c.wire), c.host);
    if (c.host != 0)
    {
        EXPECT_TRUE(sink.lines().empty());
    }
    else
    {
        ASSERT_EQ(sink.lines().size(), 1u);
        EXPECT_EQ(sink.lines()[0].level, LOG_WARNING);
        // Unlike the other direction, the text carries an "Authorization::" part and the full
        // generated type name.
        EXPECT_EQ(sink.lines()[0].text, std::string("convertFromGsoapEnumPtr::Authorization::") + c.wireType +
                                            " out of range = " + std::to_string(c.wire));
    }
}

} // namespace
