#pragma once

struct soap;

namespace ServerClient
{

// Stands between the engine and every answer the context reads (the bounds are those of
// GsoapAnswerLimits):
//  - the answer is read whole from the connection before the engine gets any of it, and judged
//    on the way (HttpAnswerCollector): everything received counts against the answer bound,
//    every line of its head against the header-line bounds, and its Content-Length must be a
//    plain number within the answer bound; the engine reads the body de-chunked, in one piece;
//  - the body's malformed UTF-8 and its references to no character reach the host as U+FFFD
//    (see Utf8Repair.h), wherever the network cut the answer: the body is marked whole before
//    the engine reads it, or, when compressed, as the engine inflates it, which with the whole
//    answer at hand it does in one piece;
//  - a body that inflates past the answer bound is refused too.
// A refused answer fails its exchange like any broken one, at once; nothing of it reaches the
// engine. Installed once per context; later calls do nothing.
void guardGsoapAnswers(soap* context);

// What every exchange on a guarded context ends with, given the engine's code for it: where the
// engine reported an answer read without reading it to its end (it does so for an empty SOAP
// Body followed by more), the end is read now, so that the guard's last step (the refusal check
// and the text repair) and the engine's own (a gzip checksum) run on every answer the host is
// given. Gives the exchange's code, 0 on success.
int finishGsoapAnswer(soap* context, int code);

// Why the guard refused the context's last answer, or null when it did not; the reason is given
// once, and forgotten when the next answer starts.
char const* takeGsoapAnswerRefusal(soap* context);

} // namespace ServerClient
