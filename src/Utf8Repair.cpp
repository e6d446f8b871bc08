#include "Utf8Repair.h"

#include "Utf8Sequence.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace ServerClient
{
namespace
{

char const kReplacementCharacter[] = "\xEF\xBF\xBD";

bool isMarkOrFiller(unsigned char byte) { return byte == kMalformedUtf8Mark || byte == kMalformedUtf8Filler; }

char const kCdataStart[] = "<![CDATA[";
char const kCdataEnd[] = "]]>";

// The longest reference looked at: room for any character's number with leading zeros.
constexpr std::size_t kLongestReference = 16;
// The engine reads a reference of at most this many bytes, "&#" and ";" included, right.
constexpr std::size_t kLongestReferenceTheEngineReads = 8;

enum class ReferenceKind
{
    CutByEnd,       // the piece ends before the reference can be judged
    NotAReference,  // no ";" within reach: left to the engine
    NoCharacter,    // not a number, or one that names no character the host may get
    Character,
};

struct Reference
{
    ReferenceKind kind;
    std::size_t length;
    std::uint32_t codePoint;
};

int digitValue(unsigned char byte, bool hexadecimal)
{
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (hexadecimal && byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    if (hexadecimal && byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    return -1;
}

// U+0001 and U+0002, which XML does not allow, share their bytes with the marks.
bool namesACharacter(std::uint32_t codePoint)
{
    return codePoint > 2 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// The numeric character reference at `bytes`, which start with "&#".
Reference referenceAt(unsigned char const* bytes, std::size_t available)
{
    std::size_t const reach = available < kLongestReference ? available : kLongestReference;
    std::size_t end = 2;
    while (end < reach && bytes[end] != ';')
        ++end;
    if (end == reach)
        return {reach < kLongestReference ? ReferenceKind::CutByEnd : ReferenceKind::NotAReference, 0, 0};
    bool const hexadecimal = bytes[2] == 'x' || bytes[2] == 'X';
    std::size_t const first = hexadecimal ? 3 : 2;
    std::uint32_t codePoint = 0;
    for (std::size_t at = first; at < end; ++at)
    {
        int const digit = digitValue(bytes[at], hexadecimal);
        if (digit < 0)
            return {ReferenceKind::NoCharacter, end + 1, 0};
        // Past U+10FFFF the number no longer matters, only that it is too large.
        if (codePoint <= 0x10FFFF)
            codePoint = codePoint * (hexadecimal ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (end == first || !namesACharacter(codePoint))
        return {ReferenceKind::NoCharacter, end + 1, 0};
    return {ReferenceKind::Character, end + 1, codePoint};
}

// What a reference the engine would misread means, in no more bytes: the character itself, or
// the shortest reference to it when it is ASCII and may be markup.
std::size_t writeMeaning(unsigned char* out, std::uint32_t codePoint)
{
    if (codePoint < 0x80)
    {
        int const written = std::snprintf(reinterpret_cast<char*>(out), kLongestReferenceTheEngineReads + 1, "&#%u;",
                                          static_cast<unsigned>(codePoint));
        return static_cast<std::size_t>(written);
    }
    if (codePoint < 0x800)
    {
        out[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000)
    {
        out[0] = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    return 4;
}

void overwriteWithMark(unsigned char* bytes, std::size_t length)
{
    bytes[0] = kMalformedUtf8Mark;
    std::memset(bytes + 1, kMalformedUtf8Filler, length - 1);
}

// Rewrites the reference at `bytes` where the engine would get it wrong; gives how many bytes
// are done with, 0 when the piece ends before the reference can be judged.
std::size_t settleReference(unsigned char* bytes, std::size_t available)
{
    Reference const reference = referenceAt(bytes, available);
    switch (reference.kind)
    {
    case ReferenceKind::CutByEnd:
        return 0;
    case ReferenceKind::NotAReference:
        return 2;
    case ReferenceKind::NoCharacter:
        overwriteWithMark(bytes, reference.length);
        return reference.length;
    case ReferenceKind::Character:
        if (reference.length > kLongestReferenceTheEngineReads)
        {
            std::size_t const written = writeMeaning(bytes, reference.codePoint);
            std::memset(bytes + written, kMalformedUtf8Filler, reference.length - written);
        }
        return reference.length;
    }
    return reference.length;
}

} // namespace

void MalformedUtf8Marker::reset()
{
    awaited_ = 0;
    inCdata_ = false;
    delimiterMatched_ = 0;
}

void MalformedUtf8Marker::noteMarkup(unsigned char byte)
{
    char const* const delimiter = inCdata_ ? kCdataEnd : kCdataStart;
    std::size_t const length = std::strlen(delimiter);
    if (byte == static_cast<unsigned char>(delimiter[delimiterMatched_]))
        ++delimiterMatched_;
    else if (inCdata_ && byte == ']')
        delimiterMatched_ = 2; // "]]]" still ends in "]]"
    else
        delimiterMatched_ = byte == static_cast<unsigned char>(delimiter[0]) ? 1 : 0;
    if (delimiterMatched_ == length)
    {
        inCdata_ = !inCdata_;
        delimiterMatched_ = 0;
    }
}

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
        unsigned char const byte = bytes[at];
        noteMarkup(byte);
        if (isMarkOrFiller(byte))
        {
            bytes[at++] = kMalformedUtf8Mark;
            continue;
        }
        if (byte == '&' && !inCdata_ && at + 1 < size && bytes[at + 1] == '#')
        {
            std::size_t const settled = settleReference(bytes + at, size - at);
            // A reference split between pieces is left to the engine; the text is still made
            // well-formed once read.
            at += settled == 0 ? 1 : settled;
            continue;
        }
        if (byte < 0x80)
        {
            ++at;
            continue;
        }
        Utf8Sequence const sequence = utf8SequenceAt(bytes + at, size - at);
        if (sequence.cutByEnd)
        {
            awaited_ = sequence.awaited;
            lowest_ = sequence.nextLowest;
            highest_ = sequence.nextHighest;
            return;
        }
        if (!sequence.wellFormed)
            overwriteWithMark(bytes + at, sequence.length);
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
        Utf8Sequence const sequence = utf8SequenceAt(bytes + at, text.size() - at);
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
        Utf8Sequence const sequence = utf8SequenceAt(bytes + at, text.size() - at);
        if (!sequence.wellFormed)
            return true;
        at += sequence.length;
    }
    return false;
}

} // namespace ServerClient
