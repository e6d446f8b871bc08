/*
 * Carries out one authorization exchange: the request is turned into wire objects inside the
 * engine context, sent, and the answer converted before those objects are released. Standard and
 * boost exceptions end here in the log, and the caller receives the result as it stood, so it
 * judges the outcome by the result and not by a throw.
 */
#include "GsoapAuthorizationProxy.h"

#include "EftAuthorizationResponseConversionFunctions.h"
#include "EftAuthorizationRequestConversionFunctions.h"
#include "EftAuthorizationRequest.h"
#include "GatewayAnswerLogLines.h"
#include "GsoapEngineSetup.h"
#include "GsoapExchange.h"
#include "GsoapWireAllocation.h"
#include "LogMacros.h"

#include <boost/exception/exception.hpp>

#include <stdexcept>
#include <string>

namespace ServerClient
{
// The qualified name picks the member over the parameter: the client proxy gets a pointer into
// that text, which must stay unchanged for as long as the proxy is used.
GsoapAuthorizationProxy::GsoapAuthorizationProxy(std::string const& endpointUrl)
    : endpointUrl(endpointUrl), clientProxy(this->endpointUrl.c_str())
{
    setUpGsoapEngine(clientProxy.soap, this->endpointUrl, "GsoapAuthorizationProxy");
}

GsoapAuthorizationProxy::~GsoapAuthorizationProxy() { clientProxy.destroy(); }

TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
GsoapAuthorizationProxy::authorize(EftAuthorizationRequest const& request)
{
    using TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult;

    AuthorizationResult result(request.getPaymentId().value_or(std::string()));
    try
    {
        GsoapExchange exchange(clientProxy);
        auto* const wire = createGsoapAuthorizationRequest(request, exchange.context());
        // The throw lands in the handler below, so the caller gets the result holding the payment
        // id.
        if (!wire)
            throw std::runtime_error("conversion to gsoap authorization request failed");
        auto* const call = created(ServerClientBlob::soap_new__Services__Authorize(exchange.context()));
        call->request = wire;

        // Declared after the exchange and so destroyed before it, while the engine context still
        // holds the wire objects.
        ServerClientBlob::_Services__AuthorizeResponse response;
        if (!exchange.send(&ServerClientBlob::ClientProxy::Authorize, call, response))
            return result;
        result = convertFromGsoapresponse(response);
        if (result.hasError())
            logAuthorizationAnswerError(result);
    }
    catch (std::exception const& e)
    {
        LogException("../src/GsoapAuthorizationProxy.cpp", 102, e);
    }
    catch (boost::exception const& e)
    {
        LogException("../src/GsoapAuthorizationProxy.cpp", 106, e);
    }
    return result;
}

} // namespace ServerClient
