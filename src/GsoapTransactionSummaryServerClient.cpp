/*
 * Forwards the transaction summary calls to an implementation object it owns, so the engine and
 * the attempt loop stay out of this class. Nothing is caught here, so exceptions from the
 * implementation reach the host.
 */
#include "GsoapTransactionSummaryServerClient.h"

#include "GsoapTransactionSummaryServerClientImpl.h"

namespace ServerClient
{

GsoapTransactionSummaryServerClient::GsoapTransactionSummaryServerClient(
    ExternalCommunications::IExternalCommunicationsManager& manager, std::string const& endpointUrl)
    : impl(std::make_unique<GsoapTransactionSummaryServerClientImpl>(manager, endpointUrl))
{
}

// Defaulted here rather than in the class because deleting impl needs the complete type, which the
// include above provides.
GsoapTransactionSummaryServerClient::~GsoapTransactionSummaryServerClient() = default;

bool GsoapTransactionSummaryServerClient::connect() { return impl->connect(); }

void GsoapTransactionSummaryServerClient::disconnect() { impl->disconnect(); }

TransactionSummarySubmissionResponse GsoapTransactionSummaryServerClient::submitTransactionSummary(
    const txn_storage::TransactionSummary& summary,
    const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
    const std::vector<txn_storage::PaymentReceiptData>& receipts, const MerchantStoreSignature& signature)
{
    return impl->submitTransactionSummary(summary, payments, receipts, signature);
}

} // namespace ServerClient
