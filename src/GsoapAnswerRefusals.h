/*
 * Supplies the fixed reason texts for refused answers and ties the numbers in them to the
 * configured bounds at compile time.
 */
#pragma once

#include "GsoapEngineSetup.h"

namespace ServerClient
{

// Why an answer is refused, as the log line "Gateway answer refused: ..." names it.
constexpr char kAnswerTooLarge[] = "the answer is larger than 65536 bytes";
constexpr char kAnswerInflatesTooLarge[] = "the answer inflates to more than 65536 bytes";
constexpr char kHeaderLineTooLong[] = "a header line of the answer is longer than 4096 bytes";
constexpr char kTooManyHeaderLines[] = "the answer has more than 64 header lines";
constexpr char kBadContentLength[] = "the answer's Content-Length is not a number of at most 65536 bytes";
// Counted on the socket, record overhead included, so an answer slightly under 65536 bytes can
// still exceed this.
constexpr char kTlsRecordsTooLarge[] = "the gateway sent more than 65536 bytes of TLS records for one answer";
// Alerts count too; after the 17th message the next socket read is refused.
constexpr char kTooManyTlsMessages[] = "the gateway sent more than 16 TLS messages without application data";

// The texts are literals, so a changed bound must stop the build.
static_assert(GsoapAnswerLimits::maxAnswerBytes == 65536 && GsoapAnswerLimits::maxHeaderLineBytes == 4096 &&
                  GsoapAnswerLimits::maxHeaderLines == 64 && GsoapAnswerLimits::maxTlsMessagesWithoutData == 16,
              "the refusal texts name the bounds");

} // namespace ServerClient
