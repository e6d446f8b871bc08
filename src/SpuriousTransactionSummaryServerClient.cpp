/*
 * A transaction summary client that submits nothing: connect reports failure, and
 * submitTransactionSummary ignores the summary, payments, receipts and signature and returns a
 * default-constructed response.
 */
#include "SpuriousTransactionSummaryServerClient.h"

namespace ServerClient
{

bool SpuriousTransactionSummaryServerClient::connect() { return false; }

void SpuriousTransactionSummaryServerClient::disconnect() {}

TransactionSummarySubmissionResponse SpuriousTransactionSummaryServerClient::submitTransactionSummary(
    const txn_storage::TransactionSummary&, const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>&,
    const std::vector<txn_storage::PaymentReceiptData>&, const MerchantStoreSignature&)
{
    return TransactionSummarySubmissionResponse();
}

} // namespace ServerClient
