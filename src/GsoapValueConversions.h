#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

#include <ctime>
#include <string>

struct soap;

// Copies of single request values into memory owned by an engine context, for the optional
// members of the wire classes. A value that counts as "not set" (0, 0.0, "", not-a-date-time)
// gives a null pointer, so its element is left out of the message; a bool and a uuid are
// always sent. The copies live until the context frees its objects. A failed engine
// allocation throws std::bad_alloc: callers store the pointer without checking it.
namespace ServerClient
{

// The "%f" text of the value: six decimals, no grouping, '.' as the point, whatever the
// host's locale; the form the gateway parses as an XML Schema decimal.
std::string fixedSixDecimals(double value);

// Keeps the low 16 bits, as the 16-bit wire fields do.
short* intToShortPtr(int const& value, soap* context);
int* toHeapPtr(int const& value, soap* context);
bool* toHeapPtr(bool const& value, soap* context);
std::string* toHeapPtr(std::string const& value, soap* context);
// The "%f" text of the value (six decimals, no grouping, '.' as the point) whatever the
// host's locale.
std::string* doubleToStringPtr(double const& value, soap* context);
// The 36-character lower-case text of the uuid.
char* boostUuidToCharPtr(boost::uuids::uuid const& value, soap* context);
// Whole seconds since 1970-01-01 00:00:00 UTC. A time the platform's time_t cannot carry
// (and an infinite one) throws std::out_of_range (wireSecondsOf): it is never wrapped.
std::time_t* boostPtimeToTimeTPtr(boost::posix_time::ptime const& value, soap* context);
// For an optional time whose message goes out without it rather than not at all: as
// boostPtimeToTimeTPtr, but a time the platform's time_t cannot carry is left out too, with a
// level-2 line naming `member` and the time.
std::time_t* carriedTimeTPtr(boost::posix_time::ptime const& value, char const* member, soap* context);
// A null pointer gives not-a-date-time, and so do seconds no host time can hold (hostTimeOf).
boost::posix_time::ptime tTimeToBoostPtime(std::time_t const* value);

} // namespace ServerClient
