// The host stand-in's epoch conversions, at and past what a ptime can hold: they give
// not-a-date-time there instead of overflowing a microsecond count, and count each such call.

#include "TimeTestSupport.h"

#include <CommonFunctions.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace
{

using boost::posix_time::ptime;
using TimeTest::none;
using TimeTest::utc;

TEST(CommonFunctionsTest, EpochSecondsBeyondWhatAPtimeHoldsGiveNotADateTime)
{
    struct Case
    {
        long long seconds;
        ptime expected;
    };
    for (Case const& c : std::vector<Case>{{0, utc(1970, 1, 1, 0, 0, 0)},
                                           {-1, utc(1969, 12, 31, 23, 59, 59)},
                                           {253402300799LL, utc(9999, 12, 31, 23, 59, 59)},
                                           {253402300800LL, none()},
                                           {-17987443200LL, utc(1400, 1, 1, 0, 0, 0)},
                                           {-17987443201LL, none()},
                                           {std::numeric_limits<long long>::max(), none()},
                                           {std::numeric_limits<long long>::min(), none()}})
    {
        TimeTest::ConversionsOutsideHostYears const outside;
        EXPECT_EQ(c.expected, convertEpochToPtime(c.seconds)) << c.seconds;
        // The form the library hands over: a time_t sign-extended to 64 bits.
        EXPECT_EQ(c.expected, ptime_from_epoch(static_cast<unsigned long long>(c.seconds))) << c.seconds;
        EXPECT_EQ(outside.sinceMade(), c.expected.is_not_a_date_time() ? 2u : 0u) << c.seconds;
    }
}

TEST(CommonFunctionsTest, EpochMillisecondsBeyondWhatAPtimeHoldsGiveNotADateTime)
{
    TimeTest::ConversionsOutsideHostYears const outside;
    EXPECT_EQ(utc(1970, 1, 1, 0, 0, 1) + boost::posix_time::milliseconds(500),
              convertMillisecSinceEpochToPtime(1500));
    EXPECT_EQ(utc(9999, 12, 31, 23, 59, 59) + boost::posix_time::milliseconds(999),
              convertMillisecSinceEpochToPtime(253402300799999ULL));
    EXPECT_EQ(outside.sinceMade(), 0u);
    EXPECT_EQ(none(), convertMillisecSinceEpochToPtime(253402300800000ULL));
    EXPECT_EQ(none(), convertMillisecSinceEpochToPtime(std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(outside.sinceMade(), 2u);
}

} // namespace

// The signed text's date: the quick way and Boost's facet must write the same characters, also
// for what only the facet can write.
TEST(CommonFunctionsTest, FormatDateTimeWritesWhatBoostsFacetWrites)
{
    using boost::posix_time::ptime;
    using boost::posix_time::time_from_string;
    struct Case
    {
        ptime time;
        char const* format;
        char const* expected;
    };
    Case const cases[] = {
        {time_from_string("2024-03-05 14:07:09.987654"), "%d/%m/%Y %H:%M:%S", "05/03/2024 14:07:09"},
        {time_from_string("1400-01-01 00:00:00"), "%d/%m/%Y %H:%M:%S", "01/01/1400 00:00:00"},
        {time_from_string("9999-12-31 23:59:59"), "%Y%m%d%%%H%M%S", "99991231%235959"},
        {time_from_string("2024-03-05 14:07:09.5"), "%H:%M:%S.%f", "14:07:09.500000"},
        {ptime(boost::posix_time::not_a_date_time), "%d/%m/%Y %H:%M:%S", "not-a-date-time"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(formatDateTime(c.time, c.format), c.expected) << c.format;
}
