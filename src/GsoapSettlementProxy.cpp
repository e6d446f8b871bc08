/*
 * Carries one settlement request to the gateway over gSOAP and brings the answer back as an
 * EftSettlementResponse. The engine is set up once in the constructor and reused by each settle
 * call, which opens its own exchange on it for the wire objects. Once the request is converted,
 * failures are logged here and the caller gets a response object instead of an exception.
 */
#include "GsoapSettlementProxy.h"

#include "ConvertToGsoapSettlementRequest.h"
#include "EftSettlementResponseConversion.h"
#include "ExceptionLogging.h"
#include "GatewayAnswerLogLines.h"
#include "GsoapEngineSetup.h"
#include "GsoapExchange.h"
#include "GsoapWireAllocation.h"
#include "LogMacros.h"

#include <EftSettlementRequest.h>

#include <stdexcept>

namespace ServerClient
{
// this->endpointUrl is the member, not the parameter of the same name: the generated proxy keeps
// only a pointer to the text, which must outlive this constructor.
GsoapSettlementProxy::GsoapSettlementProxy(std::string const& endpointUrl)
    : endpointUrl(endpointUrl), clientProxy(this->endpointUrl.c_str())
{
    setUpGsoapEngine(clientProxy.soap, this->endpointUrl, "GsoapSettlementProxy");
}

GsoapSettlementProxy::~GsoapSettlementProxy() { clientProxy.destroy(); }

EftSettlementResponse GsoapSettlementProxy::settle(EftSettlementRequest const& request)
{
    EftSettlementResponse result;
    GsoapExchange exchange(clientProxy);
    // A throwing conversion is the caller's to log: the request could not even be built.
    auto* const wire = createGsoapSettlementRequest(request, exchange.context());
    try
    {
        if (!wire)
            throw std::runtime_error("conversion to gsoap settlement request failed");
        auto* const call = created(ServerClientBlob::soap_new__Services__Settle(exchange.context()));
        call->request = wire;

        ServerClientBlob::_Services__SettleResponse response;
        SC_LOG(0) << "Pre Gsoap Settle:";
        int const code = exchange.call(&ServerClientBlob::ClientProxy::Settle, call, response);
        SC_LOG(0) << ":Post Gsoap Settle, retval = " << code;
        // A failed exchange returns the default-constructed result; whatever was read into
        // response is dropped.
        if (!exchange.succeeded(code))
            return result;
        result = convertFromGsoapresponse(response);
        if (result.hasError())
            logSettlementAnswerError(result);
    }
    catch (...)
    {
        logCurrentException("GsoapSettlementProxy::settle", 82);
    }
    return result;
}

} // namespace ServerClient
