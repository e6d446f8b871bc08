#include "GsoapTransactionSummaryServerClientImpl.h"

#include "FinalFailure.h"
#include "GatewayAnswerLogLines.h"
#include "GsoapEngineSetup.h"
#include "GsoapExchange.h"
#include "LogMacros.h"
#include "RequestAuthenticator.h"
#include "SendAttempts.h"
#include "TransactionSummaryGsoapConversions.h"
#include "TransactionSummaryRequest.h"

namespace ServerClient
{
namespace
{

// The gateway's name of the request message, which the signature covers.
char const kRequestType[] = "TransactionSummaryRequest";

// What the host gets from the answer that ended the attempts with success.
TransactionSummarySubmissionResponse submissionResponseFrom(TransactionSummaryResponse const& answer)
{
    TransactionSummarySubmissionResponse result;
    result.setErrorCode(answer.getErrorCode());
    // An answer without a message leaves the host's own text in place.
    if (!answer.getErrorMessage().empty())
        result.setErrorMessage(answer.getErrorMessage());
    result.setMerchantPaymentReference(answer.getMerchantPaymentReference());
    result.setResponseTime(answer.getResponseTime());
    return result;
}

} // namespace

GsoapTransactionSummaryServerClientImpl::GsoapTransactionSummaryServerClientImpl(
    ExternalCommunications::IExternalCommunicationsManager& manager, std::string const& endpointUrl)
    : manager(manager), endpoint(endpointUrl), proxy(endpoint.c_str())
{
    setUpGsoapEngine(proxy.soap, endpoint, "GsoapTransactionSummaryServerClientImpl");
}

GsoapTransactionSummaryServerClientImpl::~GsoapTransactionSummaryServerClientImpl() { proxy.destroy(); }

bool GsoapTransactionSummaryServerClientImpl::connect()
{
    SC_LOG(2) << "GsoapTransactionSummaryServerClientImpl::connect";
    return manager.connect();
}

void GsoapTransactionSummaryServerClientImpl::disconnect()
{
    SC_LOG(2) << "GsoapTransactionSummaryServerClientImpl::disconnect";
    manager.disconnect();
}

// The entry trace line is this function's own signature, so the parameter types are spelled
// out in full: the compiler renders an alias by its own name.
TransactionSummarySubmissionResponse GsoapTransactionSummaryServerClientImpl::submitTransactionSummary(
    const txn_storage::TransactionSummary& summary,
    const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
    const std::vector<txn_storage::PaymentReceiptData>& receipts, const MerchantStoreSignature& signature)
{
    SC_LOG(0) << __PRETTY_FUNCTION__;
    TransactionSummaryRequest request(summary, payments, receipts);
    RequestAuthenticator authenticator(signature, kRequestType);

    // A fresh answer reports an error, so the first attempt is always made.
    TransactionSummaryResponse answer;
    sendWhileFailing(
        answer, authenticator,
        [&](int attempt, AuthenticationDetails const& details) {
            request.setSendAttempt(static_cast<unsigned>(attempt));
            request.setAuthDetails(details);
            return submitOnce(request, answer);
        },
        [&](int) { logSummaryRetry(answer); });
    SC_LOG(2) << "TRANSACTION SUMMARY RX";

    if (!answer.hasError())
        return submissionResponseFrom(answer);
    notifyFinalFailure(manager, answer.getErrorCode());
    logSummaryFinalFailure(answer);
    return TransactionSummarySubmissionResponse();
}

TransactionSummaryResponse GsoapTransactionSummaryServerClientImpl::submitOnce(TransactionSummaryRequest const& request,
                                                                               TransactionSummaryResponse const& running)
{
    GsoapExchange exchange(proxy);
    auto* const call = createGsoapRequest(request, exchange.context());
    if (call == nullptr)
    {
        SC_LOG(0) << "GsoapTransactionSummaryServerClient::submitTransactionSummary : gsoapRequest null!";
        return running;
    }
    ServerClientBlob::_Services__SubmitResponse response;
    SC_LOG(2) << "TRANSACTION SUMMARY TX";
    // An answer read before the exchange broke down does not count: the attempt failed.
    if (!exchange.send(&ServerClientBlob::ClientProxy::Submit, call, response))
        return TransactionSummaryResponse();
    return createTransactionSummaryResponse(response);
}

} // namespace ServerClient
