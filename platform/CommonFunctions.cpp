#include "CommonFunctions.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <locale>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace
{
boost::posix_time::ptime const& epoch()
{
    static const boost::posix_time::ptime value(boost::gregorian::date(1970, 1, 1));
    return value;
}

// Whether a ptime can hold the time that many seconds after the epoch.
bool holdsSecondsSinceEpoch(long long seconds)
{
    static long long const first = (boost::posix_time::ptime(boost::date_time::min_date_time) - epoch()).total_seconds();
    static long long const last = (boost::posix_time::ptime(boost::date_time::max_date_time) - epoch()).total_seconds();
    return seconds >= first && seconds <= last;
}
} // namespace

std::string formatDateTime(boost::posix_time::ptime const& time, std::string const& format)
{
    std::ostringstream out;
    // The locale takes ownership of the facet.
    out.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet(format.c_str())));
    out << time;
    return out.str();
}

std::string generateHmac256(std::string const& text, std::string const& key)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<unsigned char const*>(text.data()), text.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA256 computation failed");
    return std::string(reinterpret_cast<char const*>(digest), length);
}

std::string base64_encode(std::string const& bytes)
{
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int const length = EVP_EncodeBlock(out.data(), reinterpret_cast<unsigned char const*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<char const*>(out.data()), static_cast<std::size_t>(length));
}

std::string toHexString(std::string const& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char const byte : bytes)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

long long convertPtimeToEpoch(boost::posix_time::ptime const& time)
{
    if (time.is_special())
        return 0;
    return (time - epoch()).total_seconds();
}

boost::posix_time::ptime convertEpochToPtime(long long secondsSinceEpoch)
{
    // Beyond these a duration in microseconds overflows, or the sum leaves the calendar.
    if (!holdsSecondsSinceEpoch(secondsSinceEpoch))
        return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
    return epoch() + boost::posix_time::seconds(secondsSinceEpoch);
}

boost::posix_time::ptime ptime_from_epoch(unsigned long long secondsSinceEpoch)
{
    // Values above the signed range come from sign-extended negative time_t values.
    return convertEpochToPtime(static_cast<long long>(secondsSinceEpoch));
}

boost::posix_time::ptime convertMillisecSinceEpochToPtime(std::uint64_t millisecondsSinceEpoch)
{
    if (!holdsSecondsSinceEpoch(static_cast<long long>(millisecondsSinceEpoch / 1000)))
        return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
    return epoch() + boost::posix_time::milliseconds(static_cast<long long>(millisecondsSinceEpoch));
}

boost::posix_time::ptime pTimeFromIsoExtendedString(std::string const& text)
{
    try
    {
        return boost::posix_time::from_iso_extended_string(text);
    }
    catch (std::exception const&)
    {
        return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
    }
}
