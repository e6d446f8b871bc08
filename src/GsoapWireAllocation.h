#pragma once

#include "LogMacros.h"
#include "SingleBitEnumeration.h"

#include <stdsoap2.h>

#include <cstddef>
#include <cstdint>
#include <new>

// Shared by every service's request conversions: wire objects and enumeration values are
// created in the call's engine context, and a failed engine allocation is std::bad_alloc, so
// no conversion stores a null it did not mean.
namespace ServerClient
{

// A generated creator's result (soap_new_X), checked: every wire object starts with all
// members null and its context set.
template <typename T>
T* created(T* object)
{
    if (object == nullptr)
        throw std::bad_alloc();
    return object;
}

// Room for `count` values of the given type in engine memory, uninitialised.
template <typename T>
T* engineArray(soap* context, std::size_t count)
{
    auto* const memory = static_cast<T*>(soap_malloc(context, count * sizeof(T)));
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

// A value of the given type in engine memory.
template <typename T>
T* engineCopy(T const& value, soap* context)
{
    T* const copy = engineArray<T>(context, 1);
    *copy = value;
    return copy;
}

// For the enumerations whose accepted host numbers are the wire numbers: a host number
// outside [lowest, highest] is logged at level 3 as outOfRangeText and the number, and gives
// null, so the element is left out.
template <typename Wire, typename Host>
Wire* sameNumberInRange(Host const& value, std::int32_t lowest, std::int32_t highest, char const* outOfRangeText,
                        soap* context)
{
    auto const number = static_cast<std::int32_t>(value);
    if (number < lowest || number > highest)
    {
        SC_LOG(3) << outOfRangeText << number;
        return nullptr;
    }
    return engineCopy(static_cast<Wire>(number), context);
}

// For the enumerations the host keeps as single bits (1, 2, 4, 8) and the wire counts 1, 2,
// 3, 4: a host value that is not one bit, or whose wire number lies above highest, is logged
// at level 3 as outOfRangeText and the host number, and gives null.
template <typename Wire, typename Host>
Wire* singleBitInRange(Host const& value, std::int32_t highest, char const* outOfRangeText, soap* context)
{
    auto const number = static_cast<std::int32_t>(value);
    std::int32_t const wireNumber = wireNumberOfSingleBit(number);
    if (wireNumber == 0 || wireNumber > highest)
    {
        SC_LOG(3) << outOfRangeText << number;
        return nullptr;
    }
    return engineCopy(static_cast<Wire>(wireNumber), context);
}

} // namespace ServerClient
