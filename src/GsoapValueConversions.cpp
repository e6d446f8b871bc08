#include "GsoapValueConversions.h"

#include "GsoapWireAllocation.h"
#include "LogMacros.h"
#include "ServerClientBlobH.h"
#include "WireTime.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace ServerClient
{

namespace
{

std::string* newEngineString(std::string const& value, soap* context)
{
    std::string* const copy = ServerClientBlob::soap_instantiate_std__string(context, -1, nullptr, nullptr, nullptr);
    if (copy == nullptr)
        throw std::bad_alloc();
    *copy = value;
    return copy;
}

} // namespace

namespace
{
// Below this magnitude a double's spacing is under a millionth, so the shortest text that reads
// back as the value, when it has at most six decimals, is also its correctly rounded
// six-decimal text (as printf's "%f" writes it) once padded with zeros.
constexpr double kShortestTextSuffices = 1e9;
constexpr int kDecimals = 6;

bool appendPaddedShortest(std::string& out, double const value)
{
    char text[32];
    auto const [end, error] = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed);
    if (error != std::errc())
        return false;
    std::string_view const shortest(text, static_cast<std::size_t>(end - text));
    auto const point = shortest.find('.');
    std::size_t const decimals = point == std::string_view::npos ? 0 : shortest.size() - point - 1;
    if (decimals > kDecimals)
        return false;
    out.assign(shortest);
    if (point == std::string_view::npos)
        out += '.';
    out.append(kDecimals - decimals, '0');
    return true;
}
} // namespace

// printf's "%f" follows the C locale and a stream follows its own; the gateway parses the
// invariant form, which std::to_chars writes whatever the locale (and without the stream's cost).
std::string fixedSixDecimals(double const value)
{
    std::string out;
    // Amounts have a cent or so of precision: the quick shortest form nearly always serves.
    if (std::isfinite(value) && std::fabs(value) < kShortestTextSuffices && appendPaddedShortest(out, value))
        return out;
    // The widest double in fixed notation has 309 integer digits.
    char text[400];
    auto const [end, error] =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, kDecimals);
    if (error != std::errc())
        throw std::runtime_error("amount has no six-decimal text");
    return std::string(text, end);
}

short* intToShortPtr(int const& value, soap* context)
{
    if (value == 0)
        return nullptr;
    return engineCopy(static_cast<short>(static_cast<std::uint16_t>(value)), context);
}

int* toHeapPtr(int const& value, soap* context)
{
    if (value == 0)
        return nullptr;
    return engineCopy(value, context);
}

bool* toHeapPtr(bool const& value, soap* context)
{
    return engineCopy(value, context);
}

std::string* toHeapPtr(std::string const& value, soap* context)
{
    if (value.empty())
        return nullptr;
    return newEngineString(value, context);
}

std::string* doubleToStringPtr(double const& value, soap* context)
{
    if (value == 0.0)
        return nullptr;
    return newEngineString(fixedSixDecimals(value), context);
}

char* boostUuidToCharPtr(boost::uuids::uuid const& value, soap* context)
{
    // Written straight into engine memory: 8-4-4-4-12 lower-case hexadecimal digits.
    static char const digits[] = "0123456789abcdef";
    char* const text = engineArray<char>(context, 37);
    char* out = text;
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = '-';
        *out++ = digits[value.data[i] >> 4];
        *out++ = digits[value.data[i] & 0x0f];
    }
    *out = '\0';
    return text;
}

std::time_t* boostPtimeToTimeTPtr(boost::posix_time::ptime const& value, soap* context)
{
    if (value.is_not_a_date_time())
        return nullptr;
    return engineCopy(wireSecondsOf(value), context);
}

std::time_t* carriedTimeTPtr(boost::posix_time::ptime const& value, char const* member, soap* context)
{
    if (value.is_not_a_date_time())
        return nullptr;
    if (auto const seconds = carriedWireSeconds(value))
        return engineCopy(*seconds, context);
    SC_LOG(2) << member << ": " << misfitText(value) << ": the element is left out";
    return nullptr;
}

boost::posix_time::ptime tTimeToBoostPtime(std::time_t const* value)
{
    boost::posix_time::ptime result(boost::posix_time::not_a_date_time);
    if (value != nullptr)
        result = hostTimeOf(*value);
    return result;
}

} // namespace ServerClient
