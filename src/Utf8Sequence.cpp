#include "Utf8Sequence.h"

namespace ServerClient
{
namespace
{

// What a byte may start: how many continuation bytes follow, and the range the first of them
// must lie in (the ranges exclude overlong forms, surrogates and code points past U+10FFFF).
struct Lead
{
    int continuations; // -1: the byte never starts a sequence
    unsigned char lowest;
    unsigned char highest;
};

Lead leadOf(unsigned char byte)
{
    if (byte < 0x80)
        return {0, 0x80, 0xBF};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {1, 0x80, 0xBF};
    if (byte == 0xE0)
        return {2, 0xA0, 0xBF};
    if (byte == 0xED)
        return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {2, 0x80, 0xBF};
    if (byte == 0xF0)
        return {3, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {3, 0x80, 0xBF};
    if (byte == 0xF4)
        return {3, 0x80, 0x8F};
    return {-1, 0, 0};
}

} // namespace

Utf8Sequence utf8SequenceAt(unsigned char const* bytes, std::size_t available)
{
    Lead const lead = leadOf(bytes[0]);
    if (lead.continuations < 0)
        return {1, false, false, 0, 0, 0, 0};
    unsigned char lowest = lead.lowest;
    unsigned char highest = lead.highest;
    std::uint32_t codePoint = lead.continuations == 0 ? bytes[0] : bytes[0] & (0x3Fu >> lead.continuations);
    std::size_t length = 1;
    for (int found = 0; found < lead.continuations; ++found, ++length)
    {
        if (length == available)
            return {length, false, true, 0, lead.continuations - found, lowest, highest};
        if (bytes[length] < lowest || bytes[length] > highest)
            return {length, false, false, 0, 0, 0, 0};
        codePoint = (codePoint << 6) | (bytes[length] & 0x3Fu);
        lowest = 0x80;
        highest = 0xBF;
    }
    return {length, true, false, codePoint, 0, 0, 0};
}

} // namespace ServerClient
