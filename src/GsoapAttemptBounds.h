#pragma once

#include <string>

struct soap;

namespace ServerClient
{

// Bounds every attempt made on a context by the host's engine time-outs (as set on the context
// when it is made), however a peer paces what it sends, and counts what the TLS layer reads
// below HTTP:
//  - the connect time-out is one deadline for the TCP connection and the TLS handshake together;
//    the engine's own handshake loop would wait for ever on a peer that sends a byte now and
//    then, and it times the connect and the handshake apart;
//  - the transfer time-out is one deadline, from the end of the handshake, for sending the
//    request and reading the answer together; the engine times them apart, from the start of
//    each, in whole seconds, and not at all inside the TLS layer;
//  - within those deadlines the send and receive time-outs bound each wait for the peer, as the
//    engine has them, but no wait goes past a deadline;
//  - after the handshake, every byte the TLS layer reads (records that carry no application data
//    among them) counts against the answer bound, and no more than a few messages without
//    application data (key updates, session tickets, alerts) are taken, so that a flood of them
//    ends the attempt at once instead of keeping the terminal busy until a time-out.
// A time-out of 0 leaves that bound out, as it does for the engine; a negative one is in
// microseconds, as for the engine. Installed once per context (later calls do nothing), before
// anything else that reads or writes through the context's hooks, so that all of it waits
// within the deadlines; a connection without TLS is bounded in time alone.
void boundGsoapAttempts(soap* context);

// The log line that says why the context's last attempt was cut short ("Gateway attempt timed
// out: ..." or "Gateway answer refused: ..."), or empty when it was not; given once, and
// forgotten when the next attempt starts.
std::string takeGsoapAttemptCutShort(soap* context);

} // namespace ServerClient
