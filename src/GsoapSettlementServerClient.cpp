/*
 * Settles one EFT payment for the host: it builds the request from the payment, signs it, sends it
 * through the proxy and reports a failed answer to the communications manager. Connecting and
 * disconnecting are left to that manager, while the proxy talks to the endpoint on its own. settle
 * logs what is thrown and still returns a response.
 */
#include "GsoapSettlementServerClient.h"

#include "ExceptionLogging.h"
#include "FinalFailure.h"
#include "LogMacros.h"
#include "RequestAuthenticator.h"

#include <EftSettlementRequest.h>

#include <EftPayment.h>

#include <stdexcept>

namespace ServerClient
{
GsoapSettlementServerClient::GsoapSettlementServerClient(
    ExternalCommunications::IExternalCommunicationsManager& manager, std::string const& endpointUrl)
    : manager(manager), proxy(endpointUrl)
{
}

GsoapSettlementServerClient::~GsoapSettlementServerClient() = default;

bool GsoapSettlementServerClient::connect()
{
    SC_LOG(2) << "GsoapSettlementServerClient::connect";
    return manager.connect();
}

void GsoapSettlementServerClient::disconnect()
{
    SC_LOG(2) << "GsoapSettlementServerClient::disconnect";
    manager.disconnect();
}

EftSettlementResponse GsoapSettlementServerClient::settle(TransactionProcessor::Payments::IPayment const& payment,
                                                          MerchantStoreSignature const& signature)
{
    using EftPayment = TransactionProcessor::Payments::ElectronicFundsTransfer::Payment;

    EftSettlementResponse result;
    // The host's thread must survive whatever its payment queries or the exchange throw.
    try
    {
        // The pointer form of the cast yields null for another payment type, so the throw below,
        // with its own text, ends in the log like other failures.
        auto const* const eftPayment = dynamic_cast<EftPayment const*>(&payment);
        if (!eftPayment)
            throw std::invalid_argument("payment is not of dynamic type EftPayment");

        EftSettlementRequest request(*eftPayment);
        RequestAuthenticator authenticator(signature, request.getType());

        // A settlement is sent once: a repeat could settle the payment twice.
        request.setSendAttempts(1);
        request.setAuthenticationDetails(authenticator.stampAndSign());
        SC_LOG(2) << "SETTLEMENT TX";
        result = proxy.settle(request);

        if (result.hasError())
        {
            // Only an answer that reports an error gets here. An exception jumps to the handler
            // below, which logs it without telling the manager.
            notifyFinalFailure(manager, result.getErrorCode());
            SC_LOG(2) << "Max send attempts exceeded, response still failed";
        }
        SC_LOG(2) << "SETTLEMENT RX";
    }
    catch (...)
    {
        logCurrentException("SocketEftSettlementServerClient::settle", 115);
    }
    return result;
}

} // namespace ServerClient
