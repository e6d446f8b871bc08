#include "GsoapAuthorizationProxy.h"

#include "EftAuthorizationResponseConversionFunctions.h"
#include "EftAuthorizationRequestConversionFunctions.h"
#include "EftAuthorizationRequest.h"
#include "GsoapCall.h"
#include "GsoapEngineSetup.h"
#include "LogMacros.h"
#include "LoggableGatewayText.h"

#include <boost/exception/exception.hpp>

#include <sstream>
#include <stdexcept>
#include <string>

namespace ServerClient
{
namespace
{
// Releases the exchange's wire objects once its answer has been copied into the host
// result, so a long-lived client does not grow with every call.
class ExchangeMemory
{
public:
    explicit ExchangeMemory(ServerClientBlob::ClientProxy& proxy) : proxy_(proxy) {}
    ~ExchangeMemory() { proxy_.destroy(); }
    ExchangeMemory(ExchangeMemory const&) = delete;
    ExchangeMemory& operator=(ExchangeMemory const&) = delete;

private:
    ServerClientBlob::ClientProxy& proxy_;
};

// The host's own form of the result, which carries the gateway's texts.
std::string loggableResult(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult const& result)
{
    std::ostringstream text;
    text << result;
    return loggableGatewayText(text.str());
}
} // namespace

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
        ExchangeMemory const exchange(clientProxy);
        auto* const wire = createGsoapAuthorizationRequest(request, clientProxy.soap);
        if (!wire)
            throw std::runtime_error("conversion to gsoap authorization request failed");

        auto* const call = ServerClientBlob::soap_instantiate__Services__Authorize(clientProxy.soap, -1, nullptr,
                                                                                  nullptr, nullptr);
        if (!call)
            throw std::bad_alloc();
        call->request = wire;

        ServerClientBlob::_Services__AuthorizeResponse response;
        int const code = callGsoap(clientProxy, &ServerClientBlob::ClientProxy::Authorize, call, response);
        if (code != SOAP_OK)
        {
            logGsoapFailure(clientProxy.soap, code);
            return result;
        }
        result = convertFromGsoapresponse(response);
        if (result.hasError())
        {
            SC_LOG(2) << "GsoapAuthorizationProxy::authorize, response has error : " << loggableResult(result);
        }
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
