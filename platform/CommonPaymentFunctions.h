#pragma once

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <string>

namespace common
{

// An amount in minor units as a value in major units: 12345 with exponent 2 is 123.45.
double lowestDenominationToDouble(std::uint64_t amountInMinorUnits, int minorUnitExponent);

// Parses the 36-character text form; anything else gives the nil uuid.
boost::uuids::uuid to_boost_uuid(std::string const& text);

} // namespace common

namespace server_client::common
{

// The cardholder verification method result (EMV tag 9F34) as the gateway accepts it: three
// bytes as six hexadecimal digits. Anything else - absent, truncated or garbled by the
// kernel - is replaced by the given default.
std::string checkCvmr(std::string const& cvmr, std::string const& defaultValue);

} // namespace server_client::common

// Lower-case hexadecimal digits of each byte, the separator between two bytes.
std::string toHexString(std::string const& bytes, std::string const& separator);
