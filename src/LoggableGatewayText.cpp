#include "LoggableGatewayText.h"

#include "GsoapAnswerGuard.h"
#include "GsoapAttemptBounds.h"
#include "LogMacros.h"
#include "Utf8Sequence.h"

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
        Utf8Sequence const character =
            utf8SequenceAt(reinterpret_cast<unsigned char const*>(text.data()) + at, text.size() - at);
        // Each byte of an ill-formed sequence is shown on its own.
        std::size_t const consumed = character.wellFormed ? character.length : 1;
        if (at + consumed > kLoggedGatewayTextBytes)
            break;
        if (!character.wellFormed)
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
    // The engine's own texts for an attempt cut short say only that it ended early.
    if (char const* const refusal = takeGsoapAnswerRefusal(context))
    {
        SC_LOG(3) << "Gateway answer refused: " << refusal;
    }
    if (std::string const cutShort = takeGsoapAttemptCutShort(context); !cutShort.empty())
    {
        SC_LOG(3) << cutShort;
    }
    return logged;
}

} // namespace ServerClient
