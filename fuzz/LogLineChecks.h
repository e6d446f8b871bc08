#pragma once

// What the answer fuzzer demands of the texts the library produces from a gateway's answer,
// written independently of the library's own filter: a check that shared the filter's code
// would pass whatever the filter does.

#include <cstddef>
#include <string>

namespace AnswerFuzz
{

// How much of one gateway text a log line may show, in the text's own bytes.
constexpr std::size_t kShownGatewayTextBytes = 512;

// Whether the text is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
bool isWellFormedUtf8(std::string const& text);

// Why the log line is not fit for the host's log, or empty when it is. A line is fit when it is
// well-formed UTF-8 without controls (C0, DEL, C1, U+2028/2029; only the host's fault printer
// breaks its report into rows of its own), and when no gateway text in it shows more than
// kShownGatewayTextBytes bytes of the text. Where the gateway texts stand depends on the line:
// the lines that carry a JSON form hold one text in every JSON string, the fault report one in
// each of its rows, and any other line counts as a single text.
std::string faultOfLogLine(std::string const& line);

} // namespace AnswerFuzz
