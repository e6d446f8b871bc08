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

#ifndef RAPIDJSON_HAS_STDSTRING
#define RAPIDJSON_HAS_STDSTRING 1
#endif
