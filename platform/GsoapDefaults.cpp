/*
 * Keeps one process-wide set of time-outs and copies it into engine contexts, so a changed default
 * reaches only contexts prepared afterwards.
 */
#include "GsoapDefaults.h"

#include <stdsoap2.h>

namespace gsoap
{
namespace
{
Timeouts& configured()
{
    static Timeouts timeouts;
    return timeouts;
}
} // namespace

void setGsoapDefaultTimeouts(soap* context)
{
    // A null context is ignored without an error report.
    if (!context)
        return;
    Timeouts const& timeouts = configured();
    context->connect_timeout = timeouts.connect;
    context->send_timeout = timeouts.send;
    context->recv_timeout = timeouts.receive;
    context->transfer_timeout = timeouts.transfer;
}

Timeouts getDefaultTimeouts() { return configured(); }
void setDefaultTimeouts(Timeouts const& timeouts) { configured() = timeouts; }

} // namespace gsoap
