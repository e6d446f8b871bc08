#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

#include <ctime>
#include <optional>
#include <string>

// What time the wire and the host can carry, decided in one place. The wire holds a dateTime
// in the platform's time_t (32 bits on the terminal: 1901-12-13T20:45:52Z to
// 2038-01-19T03:14:07Z); the host holds it in a boost ptime (years 1400 to 9999). A time one
// side cannot carry is never wrapped into another: going out it is refused, coming in it
// becomes not-a-date-time.
namespace ServerClient
{

// Whole seconds since 1970-01-01T00:00:00Z for the wire, through the host's
// convertPtimeToEpoch (so not-a-date-time gives what the host gives for it). Throws
// std::out_of_range, naming the time and the platform's limits, for an infinite time and for
// one outside the platform's time_t: such a request must not be sent.
std::time_t wireSecondsOf(boost::posix_time::ptime const& time);

// The same for a required member of a request whose caller catches nothing, so the host's log
// would not otherwise show why it was not sent: the refusal, naming `member` and the time, is
// logged at level 3 before it leaves, and is the exception's text.
std::time_t wireSecondsOf(boost::posix_time::ptime const& time, char const* member);

// What wireSecondsOf gives, without the refusal: none for a time the wire cannot carry.
std::optional<std::time_t> carriedWireSeconds(boost::posix_time::ptime const& time);

// "time <time> does not fit the platform's <n>-bit time_t (<first> to <last>)", the account of
// a time the wire cannot carry.
std::string misfitText(boost::posix_time::ptime const& time);

// The host's time of seconds read from the wire, through the host's ptime_from_epoch.
// Not-a-date-time for seconds outside what a ptime can hold and, where time_t has 32 bits,
// for -1: the engine reads every time past the platform's limits as -1 without an error
// (1969-12-31T23:59:59Z itself is lost with them).
boost::posix_time::ptime hostTimeOf(std::time_t seconds);

// The seconds a wire reader stores for a time that it did not hand to the engine because no
// host time can hold it; hostTimeOf turns them into not-a-date-time.
std::time_t unrepresentableWireSeconds();

// Whether a calendar year lies within what a host time can hold.
bool hostHoldsYear(long year);

} // namespace ServerClient
