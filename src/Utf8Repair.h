#pragma once

#include <cstddef>
#include <string>

namespace ServerClient
{

// An answer's text reaches the host as well-formed UTF-8, whatever the gateway sent. The engine
// decodes UTF-8 leniently (an overlong "/" becomes "/", a stray continuation byte a Latin-1
// character, a truncated sequence swallows the "<" after it) and then re-encodes what it
// decoded; it also reads at most eight bytes of a numeric character reference ("&#x1F4B3;"
// leaves a ";" behind), takes "&#xD800;" for a character, and cuts a text at "&#0;" or at a
// reference that is no number. So malformed input must be dealt with before the engine reads it.
// That happens in two steps around the engine's reader:
//  - while the answer's body arrives, every ill-formed subsequence, and every character
//    reference to no character or to one the engine would misread, is overwritten in place
//    (the body keeps its length, since the engine has already framed it): with marks the engine
//    passes through unchanged, or with what the reference means followed by fillers;
//  - once the answer is read, each text turns its marks into U+FFFD, drops the fillers and has
//    anything still not well-formed replaced with U+FFFD too.
// Each maximal ill-formed subpart becomes one U+FFFD, as the Unicode standard recommends, and so
// does each reference to no character.

// Overwrites the first byte of an ill-formed subsequence.
constexpr char kMalformedUtf8Mark = '\x01';
// Overwrites the other bytes of an ill-formed subsequence.
constexpr char kMalformedUtf8Filler = '\x02';

// Marks the ill-formed subsequences of a body that arrives in pieces. A sequence begun at the end
// of one piece is judged with the bytes of the next; if it turns out ill-formed, its first bytes
// are already with the engine and stay as they are (the text is then still made well-formed,
// though not necessarily with U+FFFD in that place).
class MalformedUtf8Marker
{
public:
    // Forgets any sequence begun in an earlier piece: a new body starts.
    void reset();
    void markPiece(char* piece, std::size_t size);

private:
    // Follows the markup far enough to leave CDATA sections, whose "&#" is text, as they are.
    void noteMarkup(unsigned char byte);

    // Continuation bytes still awaited by a sequence begun in an earlier piece.
    int awaited_ = 0;
    unsigned char lowest_ = 0x80;
    unsigned char highest_ = 0xBF;
    bool inCdata_ = false;
    // Bytes of "<![CDATA[" (outside) or of "]]>" (inside) seen last.
    std::size_t delimiterMatched_ = 0;
};

// The text as the host gets it: marks become U+FFFD, fillers go, every other ill-formed
// subsequence becomes U+FFFD, and well-formed text stays byte for byte. The XML-illegal
// controls U+0001 and U+0002 share their bytes with the marks and are read as such.
std::string wellFormedUtf8(std::string const& text);

// Whether wellFormedUtf8 would change the text.
bool needsUtf8Repair(std::string const& text);

} // namespace ServerClient
