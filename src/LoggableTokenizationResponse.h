#pragma once

#include <TokenizationResponse.h>

#include <string>

namespace ServerClient
{

// The response's JSON form for a log line. The JSON writer escapes only what JSON requires, so
// the gateway's texts (message, starred number) are made loggable first: the form keeps its
// layout, and no text of the gateway can forge a line, reach a terminal as an escape sequence
// or flood the log.
std::string loggableJsonForm(TokenizationResponse const& response);

} // namespace ServerClient
