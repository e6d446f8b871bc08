#pragma once

#include <cstddef>
#include <locale>
#include <sstream>
#include <string>

struct soap;

namespace ServerClient
{

// How much of one gateway text a log line shows.
constexpr std::size_t kLoggedGatewayTextBytes = 512;

// A text that came from the gateway (an error message, a fault string, a result printed by
// the host), made fit for one log line: control characters (C0, DEL, C1, the Unicode line and
// paragraph separators), malformed UTF-8 and backslashes are written as escapes, so the text
// can neither start a forged line nor reach a terminal as an escape sequence; it is cut after
// kLoggedGatewayTextBytes bytes (never inside a character) with its full size noted.
std::string loggableGatewayText(std::string const& text);

// The printed form of a result that carries gateway texts (e.g. the host's operator<< of an
// answer), made loggable. Its numbers are written as every log line writes them, in the
// classic locale, whatever the host's global locale.
template <typename T>
std::string loggableGatewayForm(T const& value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return loggableGatewayText(text.str());
}

// Logs a failed exchange through the host's LogGsoapError, with the fault texts in the context
// made loggable first.
int logGsoapFailure(soap* context, int code);

} // namespace ServerClient
