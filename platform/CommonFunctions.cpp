#include "CommonFunctions.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <atomic>
#include <ctime>
#include <locale>
#include <memory>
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

std::atomic<std::size_t> conversionsOutsideHostYears{0};

// The answer to a count that no ptime can hold, which is counted.
boost::posix_time::ptime outsideHostYears()
{
    ++conversionsOutsideHostYears;
    return boost::posix_time::ptime(boost::posix_time::not_a_date_time);
}
} // namespace

// Formats with Boost's time facet, which knows every directive and every special time, at the
// price of a locale, a facet and a stream per call.
std::string formatWithFacet(boost::posix_time::ptime const& time, std::string const& format)
{
    std::ostringstream out;
    // The locale takes ownership of the facet.
    out.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet(format.c_str())));
    out << time;
    return out.str();
}

// Directives whose text is digits and nothing the C library's locale could change.
bool onlyNumericDirectives(std::string const& format)
{
    for (std::size_t at = format.find('%'); at != std::string::npos; at = format.find('%', at + 2))
        if (at + 1 >= format.size() || std::string("dmYyHMS%").find(format[at + 1]) == std::string::npos)
            return false;
    return true;
}

std::string formatDateTime(boost::posix_time::ptime const& time, std::string const& format)
{
    // Every request signature formats its time: the common case goes straight to strftime.
    if (!time.is_special() && onlyNumericDirectives(format))
    {
        std::tm const parts = boost::posix_time::to_tm(time);
        char text[64];
        if (std::size_t const length = std::strftime(text, sizeof text, format.c_str(), &parts); length > 0)
            return std::string(text, length);
    }
    return formatWithFacet(time, format);
}

namespace
{
struct MacContextDeleter
{
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};
using MacContext = std::unique_ptr<EVP_MAC_CTX, MacContextDeleter>;

// OpenSSL 3 looks an algorithm up by name, under locks, on every use. Looked up once for the
// process (HMAC, and SHA-256 inside a context set up for it), each call copies the prepared
// context and does only the work itself. Never freed: it lives as long as the library is loaded.
EVP_MAC_CTX const* hmacSha256Template()
{
    static EVP_MAC_CTX* const prepared = [] {
        EVP_MAC* const mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        EVP_MAC_CTX* const context = mac ? EVP_MAC_CTX_new(mac) : nullptr;
        EVP_MAC_free(mac); // the context keeps its own reference
        char digestName[] = "SHA256";
        OSSL_PARAM const parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                         OSSL_PARAM_construct_end()};
        if (context && !EVP_MAC_CTX_set_params(context, parameters))
        {
            EVP_MAC_CTX_free(context);
            return static_cast<EVP_MAC_CTX*>(nullptr);
        }
        return context;
    }();
    return prepared;
}
} // namespace

std::string generateHmac256(std::string const& text, std::string const& key)
{
    EVP_MAC_CTX const* const prepared = hmacSha256Template();
    MacContext const context(prepared ? EVP_MAC_CTX_dup(prepared) : nullptr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    if (!context ||
        !EVP_MAC_init(context.get(), reinterpret_cast<unsigned char const*>(key.data()), key.size(), nullptr) ||
        !EVP_MAC_update(context.get(), reinterpret_cast<unsigned char const*>(text.data()), text.size()) ||
        !EVP_MAC_final(context.get(), digest, &length, sizeof digest))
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
        return outsideHostYears();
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
        return outsideHostYears();
    return epoch() + boost::posix_time::milliseconds(static_cast<long long>(millisecondsSinceEpoch));
}

std::size_t epochConversionsOutsideHostYears()
{
    return conversionsOutsideHostYears;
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
