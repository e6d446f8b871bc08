/*
 * Turns an engine code into success or failure, logging the failures.
 */
#include "GsoapExchange.h"

#include "LoggableGatewayText.h"

namespace ServerClient
{

bool GsoapExchange::succeeded(int code) const
{
    if (code == SOAP_OK)
        return true;
    logGsoapFailure(proxy_.soap, code);
    return false;
}

} // namespace ServerClient
