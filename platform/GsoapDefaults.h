#pragma once

struct soap;

namespace gsoap
{

// Engine time-outs in seconds (the engine's convention: negative values are microseconds).
struct Timeouts
{
    int connect = 15;
    int send = 30;
    int receive = 30;
    // Bounds a whole exchange, so a gateway that trickles bytes cannot hold the terminal either.
    int transfer = 60;
};

// A fresh engine context waits for ever; the terminal must never hang on a stalled gateway.
void setGsoapDefaultTimeouts(soap* context);

Timeouts getDefaultTimeouts();
void setDefaultTimeouts(Timeouts const& timeouts);

} // namespace gsoap
