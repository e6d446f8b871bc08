#pragma once

#include <cstddef>
#include <cstdint>

namespace ServerClient
{

// The UTF-8 sequence that starts at `bytes`, judged by the Unicode standard's table of
// well-formed byte sequences (no overlong forms, surrogates or code points past U+10FFFF).
struct Utf8Sequence
{
    // A well-formed sequence's length, or that of its maximal ill-formed subpart (at least 1).
    std::size_t length;
    bool wellFormed;
    // Ill-formed only because the available bytes end first; the next byte may still complete it.
    bool cutByEnd;
    // A well-formed sequence's code point.
    std::uint32_t codePoint;
    // For a cut sequence: how many continuation bytes it still awaits, and the range the next
    // one must lie in.
    int awaited;
    unsigned char nextLowest;
    unsigned char nextHighest;
};

Utf8Sequence utf8SequenceAt(unsigned char const* bytes, std::size_t available);

} // namespace ServerClient
