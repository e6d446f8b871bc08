#pragma once

struct soap;

namespace gsoap
{

// Engine time-outs in seconds (the engine's convention: negative values are microseconds, 0 no
// bound at all).
struct Timeouts
{
    // The TCP connection and the TLS handshake together.
    int connect = 15;
    // Each wait for the gateway to take more of the request, and to send more of its answer.
    int send = 30;
    int receive = 30;
    // Sending the request and reading its answer together, from the end of the handshake, so a
    // gateway that trickles bytes cannot hold the terminal either.
    int transfer = 60;
};

// A fresh engine context waits for ever; the terminal must never hang on a stalled gateway.
void setGsoapDefaultTimeouts(soap* context);

Timeouts getDefaultTimeouts();
void setDefaultTimeouts(Timeouts const& timeouts);

} // namespace gsoap
