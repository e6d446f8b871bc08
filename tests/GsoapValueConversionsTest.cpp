/*
 * Exercises the helpers that turn host values into the pointers gSOAP sends, and a received time_t
 * back into a ptime. Each test gets a fresh soap context, passes it to the helpers that allocate,
 * and leaves the release of their results to the fixture. A null result means the value is left
 * out: zero numbers, the empty string and not_a_date_time give null, while false and the all-zero
 * uuid are still sent. The time tests pick their expectations by the width of the platform's
 * time_t, since a 32-bit one covers only 1901 to 2038.
 */
#include "GsoapValueConversions.h"

#include "GroupingLocale.h"
#include "TimeTestSupport.h"

#include "ServerClientBlobH.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace ServerClient;
using boost::posix_time::ptime;

namespace
{

class GsoapValueConversionsTest : public ::testing::Test
{
protected:
    GsoapValueConversionsTest() : context(soap_new()) {}
    ~GsoapValueConversionsTest() override
    {
        // The order matters: soap_destroy deletes the managed C++ objects, soap_end then frees the
        // context's remaining data, and only after both may soap_free release the context itself.
        // Pointers obtained from the helpers end here, so no test may keep one or delete it.
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
    }

    soap* const context;
};

TEST_F(GsoapValueConversionsTest, IntegersBecomeEngineValuesUnlessZero)
{
    struct Case
    {
        int value;
        bool present;
        // Expected value after narrowing to 16 bits; not looked at when present is false.
        short asShort;
    };
    // Narrowing keeps the low 16 bits: 70000 - 65536 = 4464, and 32768 - 65536 = -32768. The
    // smallest int has only zero bits there, so its short is 0 and yet present: the test for zero
    // has to look at the int, before narrowing.
    for (Case const& c : std::vector<Case>{
             {0, false, 0}, {1, true, 1}, {-1, true, -1}, {32767, true, 32767}, {32768, true, -32768},
             {70000, true, 4464}, {-70000, true, -4464}, {std::numeric_limits<int>::min(), true, 0}})
    {
        short const* const asShort = intToShortPtr(c.value, context);
        int const* const asInt = toHeapPtr(c.value, context);
        if (!c.present)
        {
            EXPECT_EQ(nullptr, asShort) << c.value;
            EXPECT_EQ(nullptr, asInt) << c.value;
            // Nothing is left to check for an absent value, and the lines below would dereference
            // null.
            continue;
        }
        ASSERT_NE(nullptr, asShort) << c.value;
        ASSERT_NE(nullptr, asInt) << c.value;
        EXPECT_EQ(c.asShort, *asShort) << c.value;
        EXPECT_EQ(c.value, *asInt) << c.value;
    }
}

TEST_F(GsoapValueConversionsTest, BooleansAreAlwaysSentAndTextsUnlessEmpty)
{
    // Unlike the integer 0, false must give a pointer; a shared "zero means absent" rule would
    // drop it from the request.
    for (bool const value : {false, true})
    {
        bool const* const copy = toHeapPtr(value, context);
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(value, *copy);
    }

    EXPECT_EQ(nullptr, toHeapPtr(std::string(), context));
    std::string source = "AB1 2CD";
    std::string const* const copy = toHeapPtr(source, context);
    ASSERT_NE(nullptr, copy);
    // Changing the source after the call shows that the result holds its own characters and does
    // not refer to the caller's string.
    source = "changed";
    EXPECT_EQ("AB1 2CD", *copy);
    // The explicit length 3 keeps the NUL inside the string. A copy made through a C string would
    // stop at "a" and fail the comparison.
    std::string const withNul("a\0b", 3);
    EXPECT_EQ(withNul, *toHeapPtr(withNul, context));
}

TEST_F(GsoapValueConversionsTest, DoublesBecomeSixDecimalTextUnlessZero)
{
    struct Case
    {
        double value;
        char const* text; // null: left out
    };
    // Absence is decided on the number, not on its text: 0.0000001 is not zero, so it is sent
    // although it rounds to "0.000000", whereas -0.0 compares equal to zero and is left out.
    // 0.0000006 rounds up to "0.000001", and NaN, equal to nothing, is sent as "nan".
    std::vector<Case> const cases{
        {0.0, nullptr},
        {-0.0, nullptr},
        {12.5, "12.500000"},
        {1234.5, "1234.500000"},
        {0.1, "0.100000"},
        {-3.25, "-3.250000"},
        {0.0000001, "0.000000"},
        {1234567.891, "1234567.891000"},
        {0.0000006, "0.000001"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    // Runs the whole table under whatever locale is in force at the call, so both passes below
    // expect identical text; where names the pass in a failure.
    auto const check = [&](char const* where) {
        for (Case const& c : cases)
        {
            std::string const* const text = doubleToStringPtr(c.value, context);
            if (c.text == nullptr)
            {
                EXPECT_EQ(nullptr, text) << where << " " << c.value;
                continue;
            }
            // A failed ASSERT returns from this lambda only, so the other locale's pass still
            // runs.
            ASSERT_NE(nullptr, text) << where << " " << c.value;
            EXPECT_EQ(c.text, *text) << where << " " << c.value;
        }
    };
    check("classic locale");
    {
        // A host language that writes 1.234,5 must not reach the gateway's amounts.
        GroupingLocale const decimalComma;
        check("decimal-comma locale");
    }
}

// The amounts' text is what printf's "%f" writes in the C locale, for whatever value: the
// magnitudes and decimal places of amounts and exchange rates, at random, and the edges of the
// quick way (a millionth, half of it, ties, a billion, huge values).
TEST_F(GsoapValueConversionsTest, SixDecimalTextIsPrintfsForEveryValue)
{
    // These go straight to fixedSixDecimals, which has no notion of an absent value: -0.0 must
    // come out with its sign as printf writes it, although doubleToStringPtr gives null for it.
    std::vector<double> values = {0.0000005, 0.0000015, 0.0000025, 2.675, 1.005, 999999999.999999, 1e9, 1e9 + 0.5,
                                  -1e9 - 0.25, 123456789012.345678, 1e15 + 0.3, 1e300, 5e-324, -0.0, 0.1 + 0.2};
    // The fixed seed makes a failure repeatable. Raw generator output with a remainder is used
    // because the standard fixes the engine's sequence, but not the results of its distributions.
    std::mt19937_64 random(20261227);
    for (int i = 0; i < 200000; ++i)
    {
        // The remainder, 0 to 23, becomes an int before 12 is subtracted; in unsigned arithmetic a
        // small one would wrap. Exponents therefore run from -12 to 11.
        double const scale = std::pow(10.0, static_cast<int>(random() % 24) - 12);
        values.push_back((static_cast<double>(random() % 2000000001) - 1e9) * scale);
        // Amounts with two decimals up to 999999.99; the next line gives rates with six decimals
        // up to 999.999999.
        values.push_back(static_cast<double>(random() % 100000000) / 100.0);
        values.push_back(static_cast<double>(random() % 1000000000) / 1000000.0);
    }
    std::size_t mismatches = 0;
    for (double const value : values)
    {
        // Large enough for the longest case: 1e300 takes 301 digits, the point, six decimals and
        // the terminating NUL, 309 bytes.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%f", value);
        // The counter rises for each mismatch, but only the first five are printed, so a broken
        // conversion does not flood the output with hundreds of thousands of lines.
        if (fixedSixDecimals(value) != expected && ++mismatches <= 5)
            ADD_FAILURE() << expected << " written as " << fixedSixDecimals(value);
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST_F(GsoapValueConversionsTest, UuidsBecomeTheirLowerCaseText)
{
    boost::uuids::string_generator const parse;
    struct Case
    {
        boost::uuids::uuid value;
        char const* text;
    };
    // The all-zero uuid has to yield text, not null, and the upper-case input shows that the
    // letter case of the source is not carried over.
    for (Case const& c : std::vector<Case>{
             {boost::uuids::uuid{}, "00000000-0000-0000-0000-000000000000"},
             {parse("0F8FAD5B-D9CB-469F-A165-70867728950E"), "0f8fad5b-d9cb-469f-a165-70867728950e"},
             {parse("ffffffff-ffff-ffff-ffff-ffffffffffff"), "ffffffff-ffff-ffff-ffff-ffffffffffff"},
             {parse("01234567-89ab-cdef-fedc-ba9876543210"), "01234567-89ab-cdef-fedc-ba9876543210"}})
    {
        char const* const text = boostUuidToCharPtr(c.value, context);
        ASSERT_NE(nullptr, text);
        EXPECT_STREQ(c.text, text);
        EXPECT_EQ(36u, std::strlen(text));
    }
}

TEST_F(GsoapValueConversionsTest, TimesTravelAsWholeSecondsSinceTheEpoch)
{
    using boost::gregorian::date;
    using boost::posix_time::hours;
    using boost::posix_time::microseconds;
    struct Case
    {
        ptime value;
        bool present;
        std::time_t seconds;
    };
    // 1970-01-02 01:00 is 86400 + 3600 = 90000 seconds. The case with 999999 microseconds must
    // stay at 1700000000, so the fraction is cut, not rounded up to the next second. An hour
    // before the epoch gives -3600, an ordinary value and no error mark.
    for (Case const& c : std::vector<Case>{
             {ptime(boost::posix_time::not_a_date_time), false, 0},
             {ptime(date(1970, 1, 1)), true, 0},
             {ptime(date(1970, 1, 2), hours(1)), true, 90000},
             {ptime(date(2023, 11, 14), hours(22) + boost::posix_time::minutes(13) + boost::posix_time::seconds(20) +
                                            microseconds(999999)),
              true, 1700000000},
             {ptime(date(1969, 12, 31), hours(23)), true, -3600}})
    {
        std::time_t const* const seconds = boostPtimeToTimeTPtr(c.value, context);
        if (!c.present)
        {
            EXPECT_EQ(nullptr, seconds);
            continue;
        }
        ASSERT_NE(nullptr, seconds) << c.value;
        EXPECT_EQ(c.seconds, *seconds) << c.value;
    }

    // The way back mirrors the way out: not_a_date_time was sent as null, and null is read as
    // not_a_date_time.
    EXPECT_TRUE(tTimeToBoostPtime(nullptr).is_not_a_date_time());
    for (std::time_t const seconds : {std::time_t{0}, std::time_t{1700000000}, std::time_t{-3600}})
        EXPECT_EQ(ptime(date(1970, 1, 1)) + boost::posix_time::seconds(static_cast<long>(seconds)),
                  tTimeToBoostPtime(&seconds));
}

// The range as the refusal message quotes it. With a wide time_t the bounds are the years a ptime
// can hold; with 32 bits they are the ends of the signed 32-bit range.
std::string limitsText()
{
    return TimeTest::onThisPlatform<std::string>("(1400-01-01T00:00:00Z to 9999-12-31T23:59:59Z)",
                                                 "(1901-12-13T20:45:52Z to 2038-01-19T03:14:07Z)");
}

TEST_F(GsoapValueConversionsTest, RequestTimesThePlatformCannotCarryAreRefusedNeverWrapped)
{
    struct Case
    {
        ptime value;
        std::optional<long long> seconds; // none: refused
        char const* text;
    };
    using TimeTest::utc;
    // Expectation for times outside the 32-bit range: the seconds where time_t is wide, none, and
    // so a refusal, where it is not.
    auto const onlyWide = [](long long seconds) {
        return TimeTest::onThisPlatform<std::optional<long long>>(seconds, std::nullopt);
    };
    // The cases sit in pairs on each 32-bit edge: 03:14:07 is 2147483647 and fits everywhere, one
    // second later needs a wider type. The infinities are refused on both platforms rather than
    // left out like not_a_date_time.
    for (Case const& c : std::vector<Case>{
             {utc(2038, 1, 19, 3, 14, 7), 2147483647LL, "2038-01-19T03:14:07Z"},
             {utc(2038, 1, 19, 3, 14, 8), onlyWide(2147483648LL), "2038-01-19T03:14:08Z"},
             {utc(1901, 12, 13, 20, 45, 52), -2147483648LL, "1901-12-13T20:45:52Z"},
             {utc(1901, 12, 13, 20, 45, 51), onlyWide(-2147483649LL), "1901-12-13T20:45:51Z"},
             {utc(2040, 1, 1, 0, 0, 0), onlyWide(2208988800LL), "2040-01-01T00:00:00Z"},
             {utc(9999, 12, 31, 23, 59, 59), onlyWide(253402300799LL), "9999-12-31T23:59:59Z"},
             {utc(1400, 1, 1, 0, 0, 0), onlyWide(-17987443200LL), "1400-01-01T00:00:00Z"},
             {ptime(boost::posix_time::pos_infin), std::nullopt, "+infinity"},
             {ptime(boost::posix_time::neg_infin), std::nullopt, "-infinity"}})
    {
        SCOPED_TRACE(c.text);
        if (c.seconds)
        {
            std::time_t const* seconds = nullptr;
            ASSERT_NO_THROW(seconds = boostPtimeToTimeTPtr(c.value, context));
            ASSERT_NE(nullptr, seconds);
            EXPECT_EQ(*c.seconds, static_cast<long long>(*seconds));
            continue;
        }
        try
        {
            boostPtimeToTimeTPtr(c.value, context);
            // Reached only when the call returned instead of throwing; an exception of another
            // type passes the handler and fails the test as well.
            ADD_FAILURE() << "sent although the platform's time_t cannot carry it";
        }
        catch (std::out_of_range const& refusal)
        {
            // The whole message is compared, with the width computed from the type: a 4-byte
            // time_t reads "32-bit".
            EXPECT_EQ(std::string("time ") + c.text + " does not fit the platform's " +
                          std::to_string(8 * sizeof(std::time_t)) + "-bit time_t " + limitsText() +
                          ": the request is not sent",
                      refusal.what());
        }
    }
}

TEST_F(GsoapValueConversionsTest, AnswerSecondsNoHostTimeCanHoldBecomeNotADateTime)
{
    using TimeTest::none;
    using TimeTest::utc;
    struct Case
    {
        long long seconds;
        ptime expected;
    };
    // On a 32-bit time_t the engine reads every time it cannot carry as -1.
    std::vector<Case> cases{{0, utc(1970, 1, 1, 0, 0, 0)},
                            {-1, TimeTest::onThisPlatform(utc(1969, 12, 31, 23, 59, 59), none())},
                            {-2, utc(1969, 12, 31, 23, 59, 58)},
                            {2147483647LL, utc(2038, 1, 19, 3, 14, 7)},
                            {-2147483647LL - 1, utc(1901, 12, 13, 20, 45, 52)}};
    // These seconds do not fit 32 bits, and the cast in the loop would change them into other
    // times. Each end is tested with its neighbour: 253402300799 is the last second of 9999, and
    // one more has no ptime.
    if constexpr (!TimeTest::kThirtyTwoBitTime)
        cases.insert(cases.end(), {{253402300799LL, utc(9999, 12, 31, 23, 59, 59)},
                                   {253402300800LL, none()},
                                   {-17987443200LL, utc(1400, 1, 1, 0, 0, 0)},
                                   {-17987443201LL, none()},
                                   {std::numeric_limits<long long>::max(), none()},
                                   {std::numeric_limits<long long>::min(), none()}});
    for (Case const& c : cases)
    {
        // Made anew for each case and before the conversion, so the count read at the end of the
        // loop body belongs to this case alone.
        TimeTest::ConversionsOutsideHostYears const outside;
        std::time_t const seconds = static_cast<std::time_t>(c.seconds);
        ptime const time = tTimeToBoostPtime(&seconds);
        // Two not_a_date_time values compare equal, so this line covers the rejected seconds too.
        EXPECT_EQ(c.expected, time) << c.seconds;
        // A time the host's formatting would throw on must never reach it.
        EXPECT_NO_THROW(boost::posix_time::to_iso_extended_string(time)) << c.seconds;
        EXPECT_EQ(outside.sinceMade(), 0u) << c.seconds << " reached the host's conversion";
    }
}

TEST_F(GsoapValueConversionsTest, CopiesBelongToTheEngineContext)
{
    std::string const* const text = toHeapPtr(std::string("kept"), context);
    ASSERT_NE(nullptr, text);
    // Every std::string copy is a managed object of the context, released with it.
    bool linked = false;
    // Walks the context's list of managed objects, the one soap_destroy works through, and looks
    // for the very pointer returned; an equal text elsewhere would not count.
    for (soap_clist const* record = context->clist; record != nullptr; record = record->next)
        linked = linked || record->ptr == text;
    EXPECT_TRUE(linked);
}

} // namespace
