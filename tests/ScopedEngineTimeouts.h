#pragma once

#include <GsoapDefaults.h>

// Sets the host's default engine time-outs for the lifetime of the object, so that tests with
// stalled or dropped replies end quickly; the previous values come back afterwards.
class ScopedEngineTimeouts
{
public:
    // A one-second receive time-out, so that stalled-gateway cases end quickly.
    static gsoap::Timeouts quick()
    {
        gsoap::Timeouts timeouts;
        timeouts.connect = 5;
        timeouts.send = 5;
        timeouts.receive = 1;
        timeouts.transfer = 10;
        return timeouts;
    }

    explicit ScopedEngineTimeouts(gsoap::Timeouts const& timeouts) : previous_(gsoap::getDefaultTimeouts())
    {
        gsoap::setDefaultTimeouts(timeouts);
    }
    ~ScopedEngineTimeouts() { gsoap::setDefaultTimeouts(previous_); }
    ScopedEngineTimeouts(ScopedEngineTimeouts const&) = delete;
    ScopedEngineTimeouts& operator=(ScopedEngineTimeouts const&) = delete;

private:
    gsoap::Timeouts const previous_;
};
