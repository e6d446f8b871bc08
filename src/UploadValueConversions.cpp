/*
 * Turns single host values into pointers for optional wire elements, testing for the unset value
 * first and allocating from the engine only when there is something to send.
 */
#include "UploadValueConversions.h"

#include "GsoapWireAllocation.h"

#include <stdsoap2.h>

#include <cstring>
#include <new>
#include <type_traits>

namespace ServerClient
{

// The wire's 64-bit members are the engine's LONG64.
static_assert(std::is_same_v<LONG64, std::int64_t>);

std::int64_t* toHeapPtr(long long const& value, soap* context)
{
    if (value == 0)
        return nullptr;
    return engineCopy(static_cast<std::int64_t>(value), context);
}

char* toHeapPtr(char const* value, soap* context)
{
    if (value == nullptr || *value == '\0')
        return nullptr;
    char* const copy = soap_strdup(context, value);
    // Without the throw, exhausted memory would look like a text that was not set.
    if (copy == nullptr)
        throw std::bad_alloc();
    return copy;
}

bool* charPtrToBoolPtr(char const* value, soap* context)
{
    if (value == nullptr)
        return nullptr;
    // "true1" gives true; "True", "1" and an empty text give a false that is still sent.
    return engineCopy(std::strncmp(value, "true", 4) == 0, context);
}

} // namespace ServerClient
