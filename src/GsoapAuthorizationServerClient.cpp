/*
 * Authorizes a payment by handing single attempts to sendWhileFailing, each going through the
 * proxy with fresh attempt data on one shared request. Connecting and disconnecting go to the
 * communications manager alone; authorize does neither itself. Standard exceptions are logged and
 * the caller gets the result as it stood.
 */
#include "GsoapAuthorizationServerClient.h"

#include "EftAuthorizationRequest.h"
#include "LogMacros.h"
#include "FinalFailure.h"
#include "RequestAuthenticator.h"
#include "SendAttempts.h"

#include <EftPayment.h>

#include <stdexcept>

namespace ServerClient
{
GsoapAuthorizationServerClient::GsoapAuthorizationServerClient(
    ExternalCommunications::IExternalCommunicationsManager& manager, std::string const& endpointUrl)
    : manager(manager), proxy(endpointUrl)
{
}

GsoapAuthorizationServerClient::~GsoapAuthorizationServerClient() = default;

bool GsoapAuthorizationServerClient::connect()
{
    SC_LOG(2) << "GsoapAuthorizationServerClient::connect";
    return manager.connect();
}

void GsoapAuthorizationServerClient::disconnect()
{
    SC_LOG(2) << "GsoapAuthorizationServerClient::disconnect";
    manager.disconnect();
}

TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
GsoapAuthorizationServerClient::authorize(TransactionProcessor::Payments::IPayment const& payment,
                                          MerchantStoreSignature const& signature)
{
    using TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult;
    using EftPayment = TransactionProcessor::Payments::ElectronicFundsTransfer::Payment;

    // Holds the payment's id from the start, so a payment of the wrong type still yields a result
    // that names it.
    AuthorizationResult result(payment.getId());
    try
    {
        // The pointer form of the cast gives null on a mismatch, which the next check turns into
        // an exception caught below.
        auto const* const eftPayment = dynamic_cast<EftPayment const*>(&payment);
        if (!eftPayment)
            throw std::invalid_argument("payment is not of dynamic type EftPayment");

        EftAuthorizationRequest request(*eftPayment);
        RequestAuthenticator authenticator(signature, request.getType());

        // Every attempt carries the same transaction id: the gateway recognises a repeat.
        sendWhileFailing(result, authenticator, [&](int attempt, AuthenticationDetails const& details) {
            SC_LOG(1) << "Attempting to authorize transaction";
            // The request is captured by reference and reused, so the number and details of this
            // attempt must overwrite the previous ones before the proxy converts it.
            request.setSendAttempts(attempt);
            request.setAuthenticationDetails(details);
            SC_LOG(2) << "AUTHORIZATION TX";
            // The proxy catches its own standard and boost exceptions, so a failed exchange comes
            // back as an answer and does not break out of the attempts.
            AuthorizationResult answer = proxy.authorize(request);
            SC_LOG(1) << "Authorization Response Error Code: " << answer.getErrorCode();
            return answer;
        });

        if (result.hasError())
        {
            // Reached once sending has ended, so the manager hears of the last error code and not
            // of each failed attempt.
            notifyFinalFailure(manager, result.getErrorCode());
            SC_LOG(2) << "Max send attempts exceeded, response still failed";
        }
        SC_LOG(2) << "AUTHORIZATION RX";
    }
    catch (std::exception const& e)
    {
        LogException("SocketEftAuthorizationServerClient::authorize", 118, e);
    }
    return result;
}

} // namespace ServerClient
