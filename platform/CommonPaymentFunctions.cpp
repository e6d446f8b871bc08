/*
 * Converts payment values between forms: minor units to a decimal amount, text to a UUID, a
 * checked CVMR, bytes to separated hex. Malformed UUID or CVMR text gives a fallback instead of an
 * exception.
 */
#include "CommonPaymentFunctions.h"

#include "CommonFunctions.h"

#include <boost/uuid/string_generator.hpp>

#include <algorithm>
#include <cctype>
#include <exception>

namespace common
{

double lowestDenominationToDouble(std::uint64_t amountInMinorUnits, int minorUnitExponent)
{
    // With amount 1234, exponent 2 gives 12.34, 0 gives 1234 and -1 gives 12340.
    double scale = 1.0;
    for (int i = 0; i < minorUnitExponent; ++i)
        scale *= 10.0;
    for (int i = 0; i > minorUnitExponent; --i)
        scale /= 10.0;
    return static_cast<double>(amountInMinorUnits) / scale;
}

boost::uuids::uuid to_boost_uuid(std::string const& text)
{
    // Boost also parses forms with braces or without hyphens; the length check rules those out.
    if (text.size() != 36)
        return boost::uuids::uuid{};
    try
    {
        return boost::uuids::string_generator()(text);
    }
    catch (std::exception const&)
    {
        return boost::uuids::uuid{};
    }
}

} // namespace common

namespace server_client::common
{

std::string checkCvmr(std::string const& cvmr, std::string const& defaultValue)
{
    // Taking unsigned char keeps isxdigit() defined for bytes above 127.
    bool const wellFormed = cvmr.size() == 6
        && std::all_of(cvmr.begin(), cvmr.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    return wellFormed ? cvmr : defaultValue;
}

} // namespace server_client::common

std::string toHexString(std::string const& bytes, std::string const& separator)
{
    if (separator.empty())
        return toHexString(bytes);
    std::string hex;
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i != 0)
            hex += separator;
        // Bytes 0a and ff with separator ":" give "0a:ff".
        hex += toHexString(bytes.substr(i, 1));
    }
    return hex;
}
