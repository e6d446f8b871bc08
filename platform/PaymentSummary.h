#pragma once

#include <cstdint>
#include <string>

namespace txn_storage
{

// The transaction store's record of one payment of a transaction. Dates are seconds since
// the epoch, UTC.
struct PaymentSummary
{
    std::string paymentId; // what the payment's receipts refer to
    int paymentType = 0;
    std::uint32_t paymentDate = 0;
    int currencyId = 0;
    double totalAmount = 0.0;
    std::string transactionId;
    std::uint32_t submittedDate = 0;
    int completionState = 0; // a TransactionProcessor::Payments::CompletionReason number
    bool isTokenizationNeeded = false;
    std::uint32_t settlementRecordSubmittedDate = 0;
};

} // namespace txn_storage
