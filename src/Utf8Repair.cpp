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

// The engine reads a reference of at most this many bytes, "&#" and ";" included, right.
constexpr std::size_t kLongestReferenceTheEngineReads = 8;

enum class ReferenceKind
{
    CutByEnd,    // the piece ends before the reference does
    NoCharacter, // no number, not ended by ";", or a number that names no character the host may get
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

bool isAlphanumeric(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// U+0001 and U+0002, which XML does not allow, share their bytes with the marks.
bool namesACharacter(std::uint32_t codePoint)
{
    return codePoint > 2 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// The numeric character reference at `bytes`, which start with "&#": its letters and digits,
// however many (leading zeros are legal), and the ";" that ends it. Whatever else follows
// "&#" is no reference, and as much of it as looks like one is taken for it.
Reference referenceAt(unsigned char const* bytes, std::size_t available)
{
    std::size_t at = 2;
    bool const hexadecimal = at < available && (bytes[at] == 'x' || bytes[at] == 'X');
    if (hexadecimal)
        ++at;
    std::size_t const first = at;
    bool digitsOnly = true;
    std::uint32_t codePoint = 0;
    for (; at < available && isAlphanumeric(bytes[at]); ++at)
    {
        int const digit = digitValue(bytes[at], hexadecimal);
        if (digit < 0)
            digitsOnly = false;
        // Past U+10FFFF the number no longer matters, only that it is too large.
        else if (codePoint <= 0x10FFFF)
            codePoint = codePoint * (hexadecimal ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (at == available)
        return {ReferenceKind::CutByEnd, 0, 0};
    if (bytes[at] != ';')
        return {ReferenceKind::NoCharacter, at, 0};
    if (!digitsOnly || at == first || !namesACharacter(codePoint))
        return {ReferenceKind::NoCharacter, at + 1, 0};
    return {ReferenceKind::Character, at + 1, codePoint};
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
    markup_ = Markup::Text;
    matched_ = 0;
    quote_ = 0;
}

// Follows the markup as XML does, far enough to tell where references are read.
void MalformedUtf8Marker::noteMarkup(unsigned char byte)
{
    static char const kCdataOpen[] = "[CDATA[";
    switch (markup_)
    {
    case Markup::Text:
        if (byte == '<')
            markup_ = Markup::Open;
        return;
    case Markup::Open:
        if (byte == '!')
            markup_ = Markup::Bang;
        else if (byte == '?')
            markup_ = Markup::Instruction;
        else
        {
            markup_ = Markup::Tag;
            noteMarkup(byte);
        }
        return;
    case Markup::Bang:
        if (byte == '-')
            markup_ = Markup::BangDash;
        else if (byte == '[')
        {
            markup_ = Markup::CdataOpen;
            matched_ = 1;
        }
        else
        {
            markup_ = Markup::Declaration;
            noteMarkup(byte);
        }
        return;
    case Markup::BangDash:
        markup_ = byte == '-' ? Markup::Comment : Markup::Declaration;
        matched_ = 0;
        if (markup_ == Markup::Declaration)
            noteMarkup(byte);
        return;
    case Markup::CdataOpen:
        if (byte != static_cast<unsigned char>(kCdataOpen[matched_]))
        {
            markup_ = Markup::Declaration;
            noteMarkup(byte);
        }
        else if (++matched_ == sizeof kCdataOpen - 1)
        {
            markup_ = Markup::Cdata;
            matched_ = 0;
        }
        return;
    case Markup::Cdata:
    case Markup::Comment:
    {
        // "]]>" ends a CDATA section and "-->" a comment, however many "]" or "-" come before.
        unsigned char const closing = markup_ == Markup::Cdata ? ']' : '-';
        if (byte == '>' && matched_ >= 2)
            markup_ = Markup::Text;
        matched_ = byte == closing ? matched_ + 1 : 0;
        return;
    }
    case Markup::Instruction:
        if (byte == '>' && matched_ > 0)
            markup_ = Markup::Text;
        matched_ = byte == '?' ? 1 : 0;
        return;
    case Markup::Declaration:
        if (byte == '>')
            markup_ = Markup::Text;
        return;
    case Markup::Tag:
        if (quote_ != 0)
            quote_ = byte == quote_ ? 0 : quote_;
        else if (byte == '"' || byte == '\'')
            quote_ = byte;
        else if (byte == '>')
            markup_ = Markup::Text;
        return;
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
        if (byte == '&' && readsReferences() && at + 1 < size && bytes[at + 1] == '#')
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
