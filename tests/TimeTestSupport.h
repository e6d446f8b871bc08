#pragma once

// One test source serves both platforms: the terminal's 32-bit time_t, whose wire times end at
// 1901-12-13T20:45:52Z and 2038-01-19T03:14:07Z, and a 64-bit time_t, where the host time's
// own limits (years 1400 to 9999) are the only ones.

#include <CommonFunctions.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstddef>
#include <ctime>

namespace TimeTest
{

inline constexpr bool kThirtyTwoBitTime = sizeof(std::time_t) == 4;

inline boost::posix_time::ptime utc(int year, int month, int day, int hour, int minute, int second)
{
    return boost::posix_time::ptime(boost::gregorian::date(year, month, day),
                                    boost::posix_time::time_duration(hour, minute, second));
}

inline boost::posix_time::ptime none() { return boost::posix_time::ptime(boost::posix_time::not_a_date_time); }

// What a case expects on this platform.
template <typename T>
T onThisPlatform(T const& withSixtyFourBits, T const& withThirtyTwoBits)
{
    return kThirtyTwoBitTime ? withThirtyTwoBits : withSixtyFourBits;
}

// 2024-03-05T14:07:09Z, when New York keeps standard time (five hours behind UTC).
inline constexpr std::time_t kWinterInstant = 1709647629;

// The calls of the host's epoch conversions, since this was made, for a time outside the years
// 1400 to 9999: a terminal's own conversions promise nothing for such a time, so the library
// must keep every answer time outside those years from them.
class ConversionsOutsideHostYears
{
public:
    std::size_t sinceMade() const { return epochConversionsOutsideHostYears() - atStart_; }

private:
    std::size_t const atStart_ = epochConversionsOutsideHostYears();
};

} // namespace TimeTest
