/*
 * Converts between the host's ptime and the wire's time_t by counting whole seconds since 1970 and
 * checking them against two ranges. Outgoing times go through carriedWireSeconds, whose empty
 * result both wireSecondsOf overloads turn into an exception. Incoming seconds go through
 * hostTimeOf, which answers not-a-date-time for what it cannot hold. The ranges are worked out
 * once, on first use, and are read-only afterwards.
 */
#include "WireTime.h"

#include "LogMacros.h"

#include <CommonFunctions.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace ServerClient
{

namespace
{

using boost::posix_time::ptime;

constexpr bool kThirtyTwoBitTime = sizeof(std::time_t) == 4;

// The engine's reading, on a 32-bit time_t, of every time it cannot carry.
constexpr std::time_t kEngineOverflow = -1;

long long secondsSince1970(ptime const& time)
{
    return (time - ptime(boost::gregorian::date(1970, 1, 1))).total_seconds();
}

struct SecondsRange
{
    long long first;
    long long last;

    bool holds(long long seconds) const { return seconds >= first && seconds <= last; }
};

// Whole seconds of the first and the last second a ptime can hold.
SecondsRange const& hostRange()
{
    static SecondsRange const range{secondsSince1970(ptime(boost::date_time::min_date_time)),
                                    secondsSince1970(ptime(boost::date_time::max_date_time))};
    return range;
}

// What both the platform's time_t and a ptime can hold.
SecondsRange const& wireRange()
{
    // The narrower limit wins on each side: a 32-bit time_t sets both ends itself, while with 64
    // bits the ptime's years do.
    static SecondsRange const range{
        std::max<long long>(hostRange().first, std::numeric_limits<std::time_t>::min()),
        std::min<long long>(hostRange().last, std::numeric_limits<std::time_t>::max())};
    return range;
}

ptime timeOfSeconds(long long seconds)
{
    return ptime(boost::gregorian::date(1970, 1, 1)) + boost::posix_time::seconds(seconds);
}

std::string isoText(ptime const& time)
{
    // A special value has no calendar fields, so it is written by name, such as "not-a-date-time",
    // and gets no "Z".
    if (time.is_special())
        return boost::posix_time::to_simple_string(time);
    return boost::posix_time::to_iso_extended_string(time) + "Z";
}

char const kNotSent[] = ": the request is not sent";

} // namespace

std::optional<std::time_t> carriedWireSeconds(ptime const& time)
{
    // The host gives infinities a number of seconds; they are still no time the wire can carry.
    long long const seconds = convertPtimeToEpoch(time);
    if (time.is_infinity() || !wireRange().holds(seconds))
        return std::nullopt;
    return static_cast<std::time_t>(seconds);
}

std::string misfitText(ptime const& time)
{
    // Both limits lie within what a ptime holds, so turning them back into times for the text
    // cannot itself overflow.
    return "time " + isoText(time) + " does not fit the platform's " + std::to_string(8 * sizeof(std::time_t)) +
           "-bit time_t (" + isoText(timeOfSeconds(wireRange().first)) + " to " +
           isoText(timeOfSeconds(wireRange().last)) + ")";
}

std::time_t wireSecondsOf(ptime const& time)
{
    // This tests whether a value is present, not whether it is nonzero: 0 seconds, the start of
    // 1970, is returned normally.
    if (auto const seconds = carriedWireSeconds(time))
        return *seconds;
    throw std::out_of_range(misfitText(time) + kNotSent);
}

std::time_t wireSecondsOf(ptime const& time, char const* member)
{
    if (auto const seconds = carriedWireSeconds(time))
        return *seconds;
    std::string const refusal = std::string(member) + ": " + misfitText(time) + kNotSent;
    SC_LOG(3) << refusal;
    throw std::out_of_range(refusal);
}

ptime hostTimeOf(std::time_t const seconds)
{
    // This must come before the range check, which -1 would pass. With a 64-bit time_t, -1 stays
    // the ordinary time 1969-12-31T23:59:59Z.
    if (kThirtyTwoBitTime && seconds == kEngineOverflow)
        return ptime(boost::posix_time::not_a_date_time);
    if (!hostRange().holds(seconds))
        return ptime(boost::posix_time::not_a_date_time);
    // Sign-extended, as the host's function expects negative seconds.
    return ptime_from_epoch(static_cast<unsigned long long>(static_cast<long long>(seconds)));
}

std::time_t unrepresentableWireSeconds()
{
    // The value must be one that hostTimeOf rejects. The largest 64-bit time_t lies far past year
    // 9999, but the largest 32-bit one is a valid time in 2038, so -1 serves there.
    return kThirtyTwoBitTime ? kEngineOverflow : std::numeric_limits<std::time_t>::max();
}

bool hostHoldsYear(long const year)
{
    return year >= boost::gregorian::date(boost::date_time::min_date_time).year() &&
           year <= boost::gregorian::date(boost::date_time::max_date_time).year();
}

} // namespace ServerClient
