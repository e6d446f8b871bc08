#pragma once

#include "ITransactionSummaryServerClient.h"

namespace ServerClient
{

// Offline stand-in for terminals without a gateway: no network, no log, always the default
// (failed) response. Throws nothing.
class SpuriousTransactionSummaryServerClient : public ITransactionSummaryServerClient
{
public:
    SpuriousTransactionSummaryServerClient() = default;
    ~SpuriousTransactionSummaryServerClient() override = default;

    bool connect() override;
    void disconnect() override;
    TransactionSummarySubmissionResponse
    submitTransactionSummary(const txn_storage::TransactionSummary& summary,
                             const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
                             const std::vector<txn_storage::PaymentReceiptData>& receipts,
                             const MerchantStoreSignature& signature) override;
};

} // namespace ServerClient
