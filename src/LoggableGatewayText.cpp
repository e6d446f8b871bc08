#include "LoggableGatewayText.h"

#include "GsoapAnswerGuard.h"
#include "LogMacros.h"

#include <Log.h>

#include <stdsoap2.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cstdio>

namespace ServerClient
{
namespace
{

struct Character
{
    std::uint32_t codePoint = 0;
    std::size_t length = 0; // 0: not a well-formed UTF-8 sequence
};

std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

Character decodeAt(std::string const& text, std::size_t at)
{
    auto const lead = static_cast<unsigned char>(text[at]);
    std::size_t const length = sequenceLength(lead);
    if (length == 0 || at + length > text.size())
        return {};
    if (length == 1)
        return {lead, 1};
    std::uint32_t codePoint = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i)
    {
        auto const next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {};
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    static constexpr std::uint32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallestOfLength[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {codePoint, length};
}

bool isControl(std::uint32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
}

void appendEscaped(std::string& out, std::uint32_t codePoint)
{
    switch (codePoint)
    {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    char escape[12];
    std::snprintf(escape, sizeof escape, codePoint < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(codePoint));
    out += escape;
}

void appendByteEscape(std::string& out, unsigned char byte)
{
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(byte));
    out += escape;
}

// The fault belongs to the context's memory, and so does its loggable copy.
void makeLoggable(soap* context, char const** text)
{
    if (text == nullptr || *text == nullptr)
        return;
    std::string const loggable = loggableGatewayText(*text);
    if (loggable == *text)
        return;
    if (char* const copy = soap_strdup(context, loggable.c_str()))
        *text = copy;
}

} // namespace

std::string loggableGatewayText(std::string const& text)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size())
    {
        Character const character = decodeAt(text, at);
        std::size_t const consumed = character.length == 0 ? 1 : character.length;
        if (at + consumed > kLoggedGatewayTextBytes)
            break;
        if (character.length == 0)
            appendByteEscape(out, static_cast<unsigned char>(text[at]));
        else if (isControl(character.codePoint))
            appendEscaped(out, character.codePoint);
        else if (character.codePoint == '\\')
            out += "\\\\";
        else
            out.append(text, at, consumed);
        at += consumed;
    }
    if (at < text.size())
        out += "... (cut, " + std::to_string(text.size()) + " bytes in all)";
    return out;
}

int logGsoapFailure(soap* context, int code)
{
    if (context != nullptr && context->error != SOAP_OK)
    {
        // The engine fills in the texts of its own errors (e.g. an HTTP status line) only when
        // it prints them; filled in now, they are made loggable with the peer's.
        if (char const** const faultCode = soap_faultcode(context); faultCode != nullptr && *faultCode == nullptr)
            soap_set_fault(context);
        // In SOAP 1.1 the subcode is the code itself: each text is made loggable once.
        char const** const texts[] = {soap_faultcode(context), soap_faultsubcode(context), soap_faultstring(context),
                                      soap_faultdetail(context)};
        for (std::size_t i = 0; i < std::size(texts); ++i)
            if (std::find(texts, texts + i, texts[i]) == texts + i)
                makeLoggable(context, texts[i]);
    }
    int const logged = LogGsoapError(context, code);
    // The engine's own texts for an answer the guard cut short say only that it ended early.
    if (char const* const refusal = takeGsoapAnswerRefusal(context))
    {
        SC_LOG(3) << "Gateway answer refused: " << refusal;
    }
    return logged;
}

} // namespace ServerClient
