#include "Utf8Repair.h"

#include <cstring>

namespace ServerClient
{
namespace
{

char const kReplacementCharacter[] = "\xEF\xBF\xBD";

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

// The sequence that starts at `bytes`: a well-formed one, its maximal ill-formed subpart, or a
// sequence that may still be well-formed but is cut off by the end of what is available.
struct Sequence
{
    std::size_t length;
    bool wellFormed;
    bool cutByEnd;
    // For a cut sequence: what the next byte must be.
    int awaited;
    unsigned char nextLowest;
    unsigned char nextHighest;
};

Sequence sequenceAt(unsigned char const* bytes, std::size_t available)
{
    Lead const lead = leadOf(bytes[0]);
    if (lead.continuations < 0)
        return {1, false, false, 0, 0, 0};
    unsigned char lowest = lead.lowest;
    unsigned char highest = lead.highest;
    std::size_t length = 1;
    for (int found = 0; found < lead.continuations; ++found, ++length)
    {
        if (length == available)
            return {length, false, true, lead.continuations - found, lowest, highest};
        if (bytes[length] < lowest || bytes[length] > highest)
            return {length, false, false, 0, 0, 0};
        lowest = 0x80;
        highest = 0xBF;
    }
    return {length, true, false, 0, 0, 0};
}

bool isMarkOrFiller(unsigned char byte) { return byte == kMalformedUtf8Mark || byte == kMalformedUtf8Filler; }

} // namespace

void MalformedUtf8Marker::reset() { awaited_ = 0; }

void MalformedUtf8Marker::markPiece(char* piece, std::size_t size)
{
    auto* const bytes = reinterpret_cast<unsigned char*>(piece);
    std::size_t at = 0;
    for (; awaited_ > 0 && at < size; ++at, --awaited_)
    {
        if (bytes[at] < lowest_ || bytes[at] > highest_)
        {
            // The sequence breaks off here; what follows is read afresh.
            awaited_ = 0;
            break;
        }
        lowest_ = 0x80;
        highest_ = 0xBF;
    }
    while (at < size)
    {
        if (bytes[at] < 0x80)
        {
            ++at;
            continue;
        }
        Sequence const sequence = sequenceAt(bytes + at, size - at);
        if (sequence.cutByEnd)
        {
            awaited_ = sequence.awaited;
            lowest_ = sequence.nextLowest;
            highest_ = sequence.nextHighest;
            return;
        }
        if (!sequence.wellFormed)
        {
            bytes[at] = kMalformedUtf8Mark;
            std::memset(bytes + at + 1, kMalformedUtf8Filler, sequence.length - 1);
        }
        at += sequence.length;
    }
}

std::string wellFormedUtf8(std::string const& text)
{
    std::string out;
    out.reserve(text.size());
    auto const* const bytes = reinterpret_cast<unsigned char const*>(text.data());
    std::size_t at = 0;
    while (at < text.size())
    {
        unsigned char const byte = bytes[at];
        if (byte == kMalformedUtf8Filler)
        {
            ++at;
            continue;
        }
        if (byte == kMalformedUtf8Mark)
        {
            out += kReplacementCharacter;
            ++at;
            continue;
        }
        if (byte < 0x80)
        {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        Sequence const sequence = sequenceAt(bytes + at, text.size() - at);
        if (sequence.wellFormed)
            out.append(text, at, sequence.length);
        else
            out += kReplacementCharacter;
        at += sequence.length;
    }
    return out;
}

bool needsUtf8Repair(std::string const& text)
{
    auto const* const bytes = reinterpret_cast<unsigned char const*>(text.data());
    std::size_t at = 0;
    while (at < text.size())
    {
        if (isMarkOrFiller(bytes[at]))
            return true;
        if (bytes[at] < 0x80)
        {
            ++at;
            continue;
        }
        Sequence const sequence = sequenceAt(bytes + at, text.size() - at);
        if (!sequence.wellFormed)
            return true;
        at += sequence.length;
    }
    return false;
}

} // namespace ServerClient
