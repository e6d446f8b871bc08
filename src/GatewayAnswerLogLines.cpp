/*
 * Writes the online clients' log lines about gateway answers, passing gateway text through a
 * loggable form first. Retry lines are kept apart from final failure lines, so a log shows whether
 * another attempt was to follow. The functions only log: they take the answers as const and decide
 * nothing about retrying.
 */
#include "GatewayAnswerLogLines.h"

#include "LogMacros.h"
#include "LoggableGatewayText.h"
#include "LoggableJsonForm.h"

namespace ServerClient
{

void logAuthorizationAnswerError(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult const& answer)
{
    SC_LOG(2) << "GsoapAuthorizationProxy::authorize, response has error : " << loggableGatewayForm(answer);
}

void logSettlementAnswerError(EftSettlementResponse const& answer)
{
    SC_LOG(2) << "GsoapSettlementProxy::settle, response has error : " << loggableGatewayForm(answer);
}

void logTokenizationAnswerError(TokenizationResponse const& answer)
{
    SC_LOG(2) << "GsoapTokenizationProxy::tokenize, response has error : " << loggableJsonForm(answer);
}

void logTokenizationSuccess(TokenizationResponse const& answer)
{
    // Written before the check for the token, so the warning follows the answer it refers to.
    SC_LOG(2) << "TOKENIZATION RX: {" << loggableJsonForm(answer) << "}";
    // Still a success, as the gateway says; but the host gets nothing to store for the card.
    if (answer.getMerchantTokenId().empty())
    {
        SC_LOG(3) << "Tokenization answer has no MerchantTokenId";
    }
}

void logSummaryRetry(TransactionSummaryResponse const& answer)
{
    // Gives only the error text; the whole answer is logged by logSummaryFinalFailure once the
    // attempts are over.
    SC_LOG(3) << "GsoapTransactionSummaryServerClient::submitTransactionSummary error, attempting retry. "
                 "ErrorMessage = "
              << loggableGatewayText(answer.getErrorMessage());
}

void logLogUploadRetry(LogUploadResponse const& answer)
{
    SC_LOG(3) << "GsoapLogUploadServerClientImpl::uploadLogEntryData error, attempting retry. ErrorMessage = "
              << loggableGatewayText(answer.getErrorMessage());
}

// The cast to the base class selects the base's printed form, so what only the derived answer
// holds does not appear in this line; logPrognosticUploadFinalFailure logs the derived answer.
void logPrognosticUploadRetry(PrognosticUploadResponse const& answer)
{
    // The host's printed form of the common answer, not the JSON form.
    SC_LOG(3) << "GsoapLogUploadServerClientImpl::uploadPrognosticData error, attempting retry. BadReponse = "
              << loggableGatewayForm(
                     static_cast<TransactionProcessor::Payments::AuthorizationBaseResponseMessage const&>(answer));
}

void logSummaryFinalFailure(TransactionSummaryResponse const& answer)
{
    SC_LOG(3) << "Invalid transaction summary result returned : " << loggableJsonForm(answer);
}

void logLogUploadFinalFailure(LogUploadResponse const& answer)
{
    SC_LOG(3) << "Invalid log upload result returned : " << loggableJsonForm(answer);
}

void logPrognosticUploadFinalFailure(PrognosticUploadResponse const& answer)
{
    SC_LOG(3) << "Invalid prognostic upload result returned : " << loggableJsonForm(answer);
}

// Written at level 0, below the other lines here, and without a text in front of the JSON.
void logPrognosticUploadSuccess(PrognosticUploadResponse const& answer) { SC_LOG(0) << loggableJsonForm(answer); }

} // namespace ServerClient
