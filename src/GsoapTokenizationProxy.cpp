/*
 * Sends one tokenization request over gSOAP and converts the gateway's answer. The constructor
 * prepares an engine that later calls share, and each call builds its wire objects in the context
 * of its own exchange. A failed exchange or a standard exception after the request is built gives
 * back the default response, while a failure to build it reaches the caller.
 */
#include "GsoapTokenizationProxy.h"

#include "ConvertFromGsoapTokenizationResponse.h"
#include "CreateGsoapTokenizationRequest.h"
#include "GatewayAnswerLogLines.h"
#include "GsoapEngineSetup.h"
#include "GsoapExchange.h"
#include "GsoapWireAllocation.h"
#include "LogMacros.h"

#include <stdexcept>

namespace ServerClient
{

GsoapTokenizationProxy::GsoapTokenizationProxy(std::string const& endpointUrl)
    : endpointUrl(endpointUrl), clientProxy(this->endpointUrl.c_str())
{
    setUpGsoapEngine(clientProxy.soap, this->endpointUrl, "GsoapTokenizationProxy");
}

GsoapTokenizationProxy::~GsoapTokenizationProxy() { clientProxy.destroy(); }

TokenizationResponse GsoapTokenizationProxy::tokenize(TokenizationRequest const& request)
{
    TokenizationResponse result;
    // Logs the length of the encrypted card data, not the data itself; 0 means the request carries
    // none.
    SC_LOG(0) << "$$ PROXY TOKENIZATION REQUEST CARD DATA: " << request.getEncryptedCardData().size();

    // The exchange releases the wire objects also when building the request throws, which the
    // client reports under its own scope.
    GsoapExchange exchange(clientProxy);
    auto* const wire = createGsoapTokenizationRequest(request, exchange.context());
    try
    {
        if (!wire)
            throw std::runtime_error("conversion to gsoap request failed");
        auto* const call = created(ServerClientBlob::soap_new__Services__Tokenize(exchange.context()));
        call->request = wire;

        ServerClientBlob::_Services__TokenizeResponse response;
        if (!exchange.send(&ServerClientBlob::ClientProxy::Tokenize, call, response))
            return result;
        result = convertFromGsoapresponse(response);
        if (result.hasError())
            logTokenizationAnswerError(result);
    }
    catch (std::exception const& e)
    {
        // Only exceptions derived from std::exception end here; anything else passes through to
        // the client, which catches everything.
        LogException("GsoapTokenizationProxy::tokenize", 75, e);
    }
    return result;
}

} // namespace ServerClient
