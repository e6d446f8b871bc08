#include "GsoapValueConversions.h"

#include "ServerClientBlobH.h"
#include "WireTime.h"

#include <boost/uuid/uuid_io.hpp>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>
#include <system_error>

namespace ServerClient
{

namespace
{

template <typename T>
T* allocateInEngine(soap* context, std::size_t count = 1)
{
    void* const memory = soap_malloc(context, count * sizeof(T));
    if (memory == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(memory);
}

template <typename T>
T* copyToEngine(T const& value, soap* context)
{
    T* const copy = allocateInEngine<T>(context);
    *copy = value;
    return copy;
}

std::string* newEngineString(std::string const& value, soap* context)
{
    std::string* const copy = ServerClientBlob::soap_instantiate_std__string(context, -1, nullptr, nullptr, nullptr);
    if (copy == nullptr)
        throw std::bad_alloc();
    *copy = value;
    return copy;
}

} // namespace

// printf's "%f" follows the C locale and a stream follows its own; the gateway parses the
// invariant form, which std::to_chars writes whatever the locale (and without the stream's cost).
std::string fixedSixDecimals(double const value)
{
    // The widest double in fixed notation has 309 integer digits.
    char text[400];
    auto const [end, error] = std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed, 6);
    if (error != std::errc())
        throw std::runtime_error("amount has no six-decimal text");
    return std::string(text, end);
}

short* intToShortPtr(int const& value, soap* context)
{
    if (value == 0)
        return nullptr;
    return copyToEngine(static_cast<short>(static_cast<std::uint16_t>(value)), context);
}

int* toHeapPtr(int const& value, soap* context)
{
    if (value == 0)
        return nullptr;
    return copyToEngine(value, context);
}

bool* toHeapPtr(bool const& value, soap* context)
{
    return copyToEngine(value, context);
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
    std::string const text = boost::uuids::to_string(value);
    char* const copy = allocateInEngine<char>(context, text.size() + 1);
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::time_t* boostPtimeToTimeTPtr(boost::posix_time::ptime const& value, soap* context)
{
    if (value.is_not_a_date_time())
        return nullptr;
    std::time_t* const seconds = allocateInEngine<std::time_t>(context);
    *seconds = wireSecondsOf(value);
    return seconds;
}

boost::posix_time::ptime tTimeToBoostPtime(std::time_t const* value)
{
    boost::posix_time::ptime result(boost::posix_time::not_a_date_time);
    if (value != nullptr)
        result = hostTimeOf(*value);
    return result;
}

} // namespace ServerClient
