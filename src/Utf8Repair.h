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
//  - before the engine reads the answer's body, every ill-formed subsequence, and every
//    character reference to no character or to one the engine would misread, is overwritten in
//    place, the body keeping its length: with marks the engine passes through unchanged, or with
//    what the reference means followed by fillers;
//  - once the answer is read, each text turns its marks into U+FFFD, drops the fillers and has
//    anything still not well-formed replaced with U+FFFD too.
// Each maximal ill-formed subpart becomes one U+FFFD, as the Unicode standard recommends, and so
// does each reference to no character: "&#" with the letters and digits after it, and the ";"
// that ends it if one does.

// Overwrites the first byte of an ill-formed subsequence.
constexpr char kMalformedUtf8Mark = '\x01';
// Overwrites the other bytes of an ill-formed subsequence.
constexpr char kMalformedUtf8Filler = '\x02';

// Marks the ill-formed subsequences of a body and settles its character references, outside
// comments, CDATA sections and processing instructions, which XML reads without them (CDATA's
// "&#" is text). The body is best given whole, as the answer guard does: a sequence or a
// reference that one piece ends and the next goes on with is judged as far as the first piece
// goes, since the engine takes that piece's bytes before the next is seen (the text is still
// made well-formed once read, though not necessarily with U+FFFD in that place).
class MalformedUtf8Marker
{
public:
    // Forgets what earlier pieces left open: a new body starts.
    void reset();
    void markPiece(char* piece, std::size_t size);

private:
    // Where in the markup the bytes stand, as far as references are concerned.
    enum class Markup
    {
        Text,
        Open,        // after "<"
        Bang,        // after "<!"
        BangDash,    // after "<!-"
        CdataOpen,   // inside "<![CDATA["
        Cdata,
        Comment,
        Instruction, // "<?" to "?>"
        Declaration, // "<!" to ">"
        Tag,
    };

    void noteMarkup(unsigned char byte);
    bool readsReferences() const { return markup_ == Markup::Text || markup_ == Markup::Tag; }

    // Continuation bytes still awaited by a sequence begun in an earlier piece.
    int awaited_ = 0;
    unsigned char lowest_ = 0x80;
    unsigned char highest_ = 0xBF;
    Markup markup_ = Markup::Text;
    // Bytes of "[CDATA[" matched, or the closing "-", "]" or "?" seen in a row; the quote a tag's
    // value is in.
    std::size_t matched_ = 0;
    unsigned char quote_ = 0;
};

// The text as the host gets it: marks become U+FFFD, fillers go, every other ill-formed
// subsequence becomes U+FFFD, and well-formed text stays byte for byte. The XML-illegal
// controls U+0001 and U+0002 share their bytes with the marks and are read as such.
std::string wellFormedUtf8(std::string const& text);

// Whether wellFormedUtf8 would change the text.
bool needsUtf8Repair(std::string const& text);

} // namespace ServerClient
