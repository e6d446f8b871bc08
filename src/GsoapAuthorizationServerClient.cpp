#include "GsoapAuthorizationServerClient.h"

#include "EftAuthorizationRequest.h"
#include "LogMacros.h"
#include "RequestAuthenticator.h"

#include <EftPayment.h>

#include <stdexcept>

namespace ServerClient
{
namespace
{
constexpr int kMaxSendAttempts = 3;
// The gateway's code for an answer that another attempt or a bearer switch cannot mend.
constexpr int kNoFailureNotificationErrorCode = 99;
} // namespace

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

    AuthorizationResult result(payment.getId());
    try
    {
        auto const* const eftPayment = dynamic_cast<EftPayment const*>(&payment);
        if (!eftPayment)
            throw std::invalid_argument("payment is not of dynamic type EftPayment");

        EftAuthorizationRequest request(*eftPayment);
        RequestAuthenticator authenticator(signature, request.getType());

        // Every attempt carries the same transaction id: the gateway recognises a repeat.
        for (int attempt = 1; result.hasError() && attempt <= kMaxSendAttempts; ++attempt)
        {
            SC_LOG(1) << "Attempting to authorize transaction";
            request.setSendAttempts(attempt);
            request.setAuthenticationDetails(authenticator.stampAndSign());
            SC_LOG(2) << "AUTHORIZATION TX";
            result = proxy.authorize(request);
            SC_LOG(1) << "Authorization Response Error Code: " << result.getErrorCode();
        }

        if (result.hasError())
        {
            if (result.getErrorCode() != kNoFailureNotificationErrorCode)
                manager.reportFailure(0);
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
