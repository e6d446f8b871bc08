// This terminal's engine time-outs.
#include <GsoapDefaults.h>

#include <stdsoap2.h>

void gsoap::setGsoapDefaultTimeouts(soap* context)
{
    if (!context)
        return;
    // gSOAP reads positive time-outs as seconds and negative ones as microseconds; these are
    // seconds.
    context->connect_timeout = 10;
    context->send_timeout = 20;
    context->recv_timeout = 20;
    context->transfer_timeout = 40;
}
