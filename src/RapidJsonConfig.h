#pragma once

// Include this before any RapidJSON or cereal header, in every unit that writes JSON: the
// settings below change RapidJSON's inline code, so every unit must see the same ones.
// cereal defines its own assertion macro only when none is defined yet.

#include <stdexcept>

// A violated RapidJSON precondition is a fault of the caller's data, never a reason to end the
// terminal application's process, as the default assert() would.
#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(expression)                                                                                  \
    do                                                                                                                \
    {                                                                                                                 \
        if (!(expression))                                                                                            \
            throw std::runtime_error("rapidjson assertion failure: " #expression);                                    \
    } while (false)
#endif

// Tells RapidJSON that its assertion throws rather than returns.
#ifndef RAPIDJSON_ASSERT_THROWS
#define RAPIDJSON_ASSERT_THROWS
#endif

// cereal sets these two when they are unset, which would give the units that include cereal
// other default flags (and so other definitions of RapidJSON's flag enumerations) than the
// units that do not. Fixed here to cereal's choice, for every unit: a NaN or an infinity is
// written as such rather than leaving its key without a value.
#ifndef RAPIDJSON_WRITE_DEFAULT_FLAGS
#define RAPIDJSON_WRITE_DEFAULT_FLAGS kWriteNanAndInfFlag
#endif
#ifndef RAPIDJSON_PARSE_DEFAULT_FLAGS
#define RAPIDJSON_PARSE_DEFAULT_FLAGS kParseFullPrecisionFlag | kParseNanAndInfFlag
#endif

#ifndef RAPIDJSON_HAS_STDSTRING
#define RAPIDJSON_HAS_STDSTRING 1
#endif
