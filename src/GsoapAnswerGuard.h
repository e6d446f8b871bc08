#pragma once

struct soap;

namespace ServerClient
{

// Stands between the engine and everything a gateway sends, for every answer the context reads
// (the bounds are those of GsoapAnswerLimits):
//  - every byte read from the connection counts against the answer bound: status line, header
//    lines, chunk sizes and extensions, trailers and the body as sent, compressed or not;
//  - a header line longer than its bound, more header lines than allowed, or a Content-Length
//    that is not a plain number within the answer bound refuse the answer before the engine
//    acts on the header (it would otherwise reserve an error page's announced length at once);
//  - the body's malformed UTF-8 reaches the host as U+FFFD (see Utf8Repair.h).
// A refused answer fails its exchange like any broken one, well before the receive time-out,
// and nothing more of it is read. Installed once per context; later calls do nothing.
void guardGsoapAnswers(soap* context);

// Why the guard refused the context's last answer, or null when it did not; the reason is
// forgotten once asked for, and when the next answer starts.
char const* takeGsoapAnswerRefusal(soap* context);

} // namespace ServerClient
