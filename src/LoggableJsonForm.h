#pragma once

#include <LogUploadResponse.h>
#include <PrognosticUploadResponse.h>
#include <TokenizationResponse.h>
#include <TransactionSummaryResponse.h>

#include <string>

namespace ServerClient
{

// An answer's JSON form for a log line. The JSON writer escapes only what JSON requires, so the
// gateway's texts in the form (message, reference, starred number) are made loggable first: the
// form keeps its layout, and no text of the gateway can forge a line, reach a terminal as an
// escape sequence or flood the log. The answer itself is left as received.
std::string loggableJsonForm(TokenizationResponse const& response);
std::string loggableJsonForm(TransactionSummaryResponse const& response);
std::string loggableJsonForm(LogUploadResponse const& response);
std::string loggableJsonForm(PrognosticUploadResponse const& response);

} // namespace ServerClient
