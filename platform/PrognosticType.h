#pragma once

#include <cstdint>

namespace prognostics
{

// The kind of a value the terminal's prognostics record (counters, wear figures and the like).
// The terminal defines the kinds; the library only passes the number on, 0 included, so the
// underlying type is fixed and every number of it is a valid value.
enum class PrognosticType : std::int32_t
{
};

} // namespace prognostics
