#include "GsoapTokenizationServerClient.h"

#include "ExceptionLogging.h"
#include "GatewayAnswerLogLines.h"
#include "LogMacros.h"
#include "RequestAuthenticator.h"
#include "TokenizationRequest.h"

#include <stdexcept>

namespace ServerClient
{

GsoapTokenizationServerClient::GsoapTokenizationServerClient(
    ExternalCommunications::IExternalCommunicationsManager& manager, std::string const& endpointUrl)
    : manager(manager), proxy(endpointUrl)
{
}

GsoapTokenizationServerClient::~GsoapTokenizationServerClient() = default;

bool GsoapTokenizationServerClient::connect()
{
    SC_LOG(2) << "GsoapTokenizationServerClient::connect";
    return manager.connect();
}

void GsoapTokenizationServerClient::disconnect()
{
    SC_LOG(2) << "GsoapTokenizationServerClient::disconnect";
    manager.disconnect();
}

TokenizationResponse GsoapTokenizationServerClient::tokenize(TransactionProcessor::Payments::IPayment const& payment,
                                                             MerchantStoreSignature const& signature)
{
    TokenizationResponse result;
    try
    {
        auto const cardDetails = payment.getCardDetails();
        if (!cardDetails)
            throw std::runtime_error("Payment has no card details");
        // The length tells a trace reader whether the terminal had card data at all.
        SC_LOG(0) << "$$ CARD DETAILS: " << cardDetails->getEncryptedCardData().size();

        TokenizationRequest request(*cardDetails);
        RequestAuthenticator authenticator(signature, request.getType());

        // A single attempt: a token request the gateway may have served is not repeated, and
        // the host's communications manager is not told of a failure either way.
        request.setSendAttempts(1);
        request.setAuthDetails(authenticator.stampAndSign());
        SC_LOG(2) << "TOKENIZATION TX";
        result = proxy.tokenize(request);

        if (result.hasError())
        {
            SC_LOG(2) << "Max send attempts exceeded, response still failed";
            return result;
        }
        logTokenizationSuccess(result);
    }
    catch (...)
    {
        // Whatever the host's payment or the engine throws, the terminal's thread goes on.
        logCurrentException("GsoapTokenizationServerClient::tokenize", 99);
    }
    return result;
}

} // namespace ServerClient
