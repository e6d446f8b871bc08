#pragma once

#include <cstdint>

struct soap;

// More copies of single values into engine memory, with the rule of the other value
// conversions: a value that counts as "not set" gives a null pointer, so its element is left
// out; a failed engine allocation throws std::bad_alloc.
namespace ServerClient
{

// Null for 0. The 64-bit wire integers are signed: an unsigned host value of 2^63 or more
// keeps its bits and goes out negative.
std::int64_t* toHeapPtr(long long const& value, soap* context);
// Null for a null or empty text; otherwise a NUL-terminated copy.
char* toHeapPtr(char const* value, soap* context);
// Null for a null text; otherwise true exactly when the text begins with "true".
bool* charPtrToBoolPtr(char const* value, soap* context);

} // namespace ServerClient
