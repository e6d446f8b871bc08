#pragma once

#include "IServerClient.h"
#include "TransactionSummarySubmissionResponse.h"

#include <MerchantStoreSignature.h>
#include <PaymentReceiptData.h>
#include <PaymentSummary.h>
#include <TransactionSummary.h>

#include <functional>
#include <vector>

namespace ServerClient
{

// Reports a finished transaction with its payments, the receipts chosen for them and the
// cardholder's electronic-receipt choice.
class ITransactionSummaryServerClient : public IServerClient
{
public:
    ~ITransactionSummaryServerClient() override {}
    bool connect() override = 0;
    void disconnect() override = 0;
    // `receipts` may hold receipts of any payment: each payment takes those with its id.
    // Failures come back as a response that reports an error, and in the host's log. The
    // online client catches no exception: std::bad_alloc, std::runtime_error from the UTC clock
    // ("could not convert calendar time to UTC time") or from RapidJSON ("rapidjson assertion
    // failure: ..." while logging a final failure), std::out_of_range for a transaction or
    // payment date the platform's time_t cannot carry (nothing is sent), and whatever the
    // host's functions and communications manager throw reach the caller (its header has the
    // list). The offline client throws nothing.
    virtual TransactionSummarySubmissionResponse
    submitTransactionSummary(const txn_storage::TransactionSummary& summary,
                             const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
                             const std::vector<txn_storage::PaymentReceiptData>& receipts,
                             const MerchantStoreSignature& signature) = 0;
};

} // namespace ServerClient
