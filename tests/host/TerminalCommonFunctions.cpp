// This terminal's common functions, as small as the library's use of them allows.
#include <CommonFunctions.h>
#include <CommonPaymentFunctions.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/string_generator.hpp>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace
{
using boost::posix_time::ptime;

// A ptime built from a date alone starts at midnight, so differences from it are seconds since the
// start of 1970.
ptime const kEpoch(boost::gregorian::date(1970, 1, 1));
// 1400-01-01T00:00:00 and 9999-12-31T23:59:59, the calendar a ptime holds.
long long const kFirstSecond = -17987443200LL;
long long const kLastSecond = 253402300799LL;

// The common result for input that gives no usable time. formatDateTime turns it into an empty
// string and convertPtimeToEpoch into 0.
ptime notADateTime() { return ptime(boost::posix_time::not_a_date_time); }
} // namespace

std::string formatDateTime(ptime const& time, std::string const& format)
{
    // to_tm throws for special values such as not-a-date-time, so they are answered before the
    // conversion.
    if (time.is_special())
        return {};
    std::tm const parts = boost::posix_time::to_tm(time);
    std::ostringstream out;
    // The classic locale keeps month and day names independent of the process's global locale.
    out.imbue(std::locale::classic());
    out << std::put_time(&parts, format.c_str());
    return out.str();
}

std::string generateHmac256(std::string const& text, std::string const& key)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<unsigned char const*>(text.data()), text.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    // The digest is raw bytes and may contain zeros, so the string is built with an explicit
    // length.
    return std::string(reinterpret_cast<char const*>(digest), length);
}

std::string base64_encode(std::string const& bytes)
{
    // Every started group of three bytes takes four characters: 3 bytes give 4, 4 bytes give 8,
    // none give 0. EVP_EncodeBlock also writes a closing zero, which falls on the string's own
    // terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<unsigned char const*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::string toHexString(std::string const& bytes, std::string const& separator)
{
    std::string hex;
    // Unsigned bytes keep values from 0x80 up from being sign-extended in the formatting. Bytes 0a
    // and ff with separator ":" give "0a:ff".
    for (unsigned char const byte : bytes)
    {
        if (!hex.empty())
            hex += separator;
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

long long convertPtimeToEpoch(ptime const& time)
{
    // Fractions of a second are dropped. A special time gives 0, the same number as the epoch
    // itself.
    return time.is_special() ? 0 : (time - kEpoch).total_seconds();
}

ptime convertEpochToPtime(long long secondsSinceEpoch)
{
    if (secondsSinceEpoch < kFirstSecond || secondsSinceEpoch > kLastSecond)
        return notADateTime();
    return kEpoch + boost::posix_time::seconds(secondsSinceEpoch);
}

ptime ptime_from_epoch(unsigned long long secondsSinceEpoch)
{
    return convertEpochToPtime(static_cast<long long>(secondsSinceEpoch));
}

ptime convertMillisecSinceEpochToPtime(std::uint64_t millisecondsSinceEpoch)
{
    // Comparing whole seconds before the cast keeps the value within a signed range and still
    // admits the milliseconds of the last second.
    if (millisecondsSinceEpoch / 1000 > static_cast<std::uint64_t>(kLastSecond))
        return notADateTime();
    return kEpoch + boost::posix_time::milliseconds(static_cast<long long>(millisecondsSinceEpoch));
}

ptime pTimeFromIsoExtendedString(std::string const& text)
{
    try
    {
        return boost::posix_time::from_iso_extended_string(text);
    }
    catch (std::exception const&)
    {
        return notADateTime();
    }
}

double common::lowestDenominationToDouble(std::uint64_t amountInMinorUnits, int minorUnitExponent)
{
    // 1250 with exponent 2 gives 12.5; exponent 0 leaves the amount unchanged.
    return static_cast<double>(amountInMinorUnits) / std::pow(10.0, minorUnitExponent);
}

boost::uuids::uuid common::to_boost_uuid(std::string const& text)
{
    try
    {
        // The generator also accepts forms without hyphens or with braces; the length check
        // excludes those. Rejected text gives the nil UUID, not an exception.
        return text.size() == 36 ? boost::uuids::string_generator()(text) : boost::uuids::uuid{};
    }
    catch (std::exception const&)
    {
        return boost::uuids::uuid{};
    }
}

std::string server_client::common::checkCvmr(std::string const& cvmr, std::string const& defaultValue)
{
    // Either letter case passes and is returned unchanged: "1F0302" is kept, while "1F03" yields
    // the default, which is not checked itself.
    bool const sixHexDigits = cvmr.size() == 6 && cvmr.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    return sixHexDigits ? cvmr : defaultValue;
}
