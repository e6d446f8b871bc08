#pragma once

#include <AuthorizationResult.h>
#include <EftSettlementResponse.h>
#include <LogUploadResponse.h>
#include <PrognosticUploadResponse.h>
#include <TokenizationResponse.h>
#include <TransactionSummaryResponse.h>

namespace ServerClient
{

// The lines the online clients write about a gateway's answer, one function per line (or pair
// of lines written together), so that the answer fuzzer checks the very lines the clients write.
// Every gateway text in them is loggable (LoggableGatewayText.h); the answers are left as
// received. Each line is written only when the host's threshold lets it through.

// Level 2, an answer that reports an error.
void logAuthorizationAnswerError(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult const& answer);
void logSettlementAnswerError(EftSettlementResponse const& answer);
void logTokenizationAnswerError(TokenizationResponse const& answer);

// Level 2, a successful tokenization with its JSON form; then, at level 3, a warning when it
// carries no merchant token.
void logTokenizationSuccess(TokenizationResponse const& answer);

// Level 3, before another attempt.
void logSummaryRetry(TransactionSummaryResponse const& answer);
void logLogUploadRetry(LogUploadResponse const& answer);
void logPrognosticUploadRetry(PrognosticUploadResponse const& answer);

// Level 3, the last failed answer once the attempts are over.
void logSummaryFinalFailure(TransactionSummaryResponse const& answer);
void logLogUploadFinalFailure(LogUploadResponse const& answer);
void logPrognosticUploadFinalFailure(PrognosticUploadResponse const& answer);

// Level 0, the answer that ended the prognostic upload with success, as its JSON form.
void logPrognosticUploadSuccess(PrognosticUploadResponse const& answer);

} // namespace ServerClient
