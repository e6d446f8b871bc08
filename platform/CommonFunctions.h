#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

// Formats a time with strftime-style directives, always in the classic locale so that the
// text is the same on every terminal whatever its language settings.
std::string formatDateTime(boost::posix_time::ptime const& time, std::string const& format);

// HMAC-SHA256 of the text under the key, as the raw 32 digest bytes.
std::string generateHmac256(std::string const& text, std::string const& key);

std::string base64_encode(std::string const& bytes);
std::string toHexString(std::string const& bytes);

// Whole seconds since 1970-01-01 00:00:00 (negative before it). Infinite and not-a-date-time
// values have no such number and give 0.
long long convertPtimeToEpoch(boost::posix_time::ptime const& time);
// The time that many seconds (milliseconds) after 1970-01-01 00:00:00; not-a-date-time for a
// count that no ptime can hold (before 1400, after 9999).
boost::posix_time::ptime convertEpochToPtime(long long secondsSinceEpoch);
boost::posix_time::ptime ptime_from_epoch(unsigned long long secondsSinceEpoch);
// Not-a-date-time for a time past the last one a ptime can hold (9999-12-31).
boost::posix_time::ptime convertMillisecSinceEpochToPtime(std::uint64_t millisecondsSinceEpoch);
// How many calls of the three conversions above were given a count outside the years 1400 to
// 9999. A terminal's own conversions promise nothing for such a count (they may overflow, or
// give a time no calendar holds); this stand-in answers not-a-date-time and counts the call,
// so that tests can show which roads of the library never hand one over.
std::size_t epochConversionsOutsideHostYears();
// Parses "YYYY-MM-DDTHH:MM:SS[.ffffff]"; gives not-a-date-time for anything else.
boost::posix_time::ptime pTimeFromIsoExtendedString(std::string const& text);
