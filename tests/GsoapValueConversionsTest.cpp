#include "GsoapValueConversions.h"

#include "GroupingLocale.h"

#include "ServerClientBlobH.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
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
        short asShort;
    };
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
    source = "changed";
    EXPECT_EQ("AB1 2CD", *copy);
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
    auto const check = [&](char const* where) {
        for (Case const& c : cases)
        {
            std::string const* const text = doubleToStringPtr(c.value, context);
            if (c.text == nullptr)
            {
                EXPECT_EQ(nullptr, text) << where << " " << c.value;
                continue;
            }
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

TEST_F(GsoapValueConversionsTest, UuidsBecomeTheirLowerCaseText)
{
    boost::uuids::string_generator const parse;
    struct Case
    {
        boost::uuids::uuid value;
        char const* text;
    };
    for (Case const& c : std::vector<Case>{
             {boost::uuids::uuid{}, "00000000-0000-0000-0000-000000000000"},
             {parse("0F8FAD5B-D9CB-469F-A165-70867728950E"), "0f8fad5b-d9cb-469f-a165-70867728950e"},
             {parse("ffffffff-ffff-ffff-ffff-ffffffffffff"), "ffffffff-ffff-ffff-ffff-ffffffffffff"}})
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

    EXPECT_TRUE(tTimeToBoostPtime(nullptr).is_not_a_date_time());
    for (std::time_t const seconds : {std::time_t{0}, std::time_t{1700000000}, std::time_t{-3600}})
        EXPECT_EQ(ptime(date(1970, 1, 1)) + boost::posix_time::seconds(static_cast<long>(seconds)),
                  tTimeToBoostPtime(&seconds));
}

TEST_F(GsoapValueConversionsTest, CopiesBelongToTheEngineContext)
{
    std::string const* const text = toHeapPtr(std::string("kept"), context);
    ASSERT_NE(nullptr, text);
    // Every std::string copy is a managed object of the context, released with it.
    bool linked = false;
    for (soap_clist const* record = context->clist; record != nullptr; record = record->next)
        linked = linked || record->ptr == text;
    EXPECT_TRUE(linked);
}

} // namespace
