#pragma once

#include "TransactionSummaryCompletionStatus.h"

#include <cstdint>
#include <string>

namespace txn_storage
{

// The transaction store's record of one transaction, as far as the summary report reads it.
struct TransactionSummary
{
    std::string transactionId; // UUID text
    std::uint32_t transactionDate = 0; // seconds since the epoch, UTC
    int currencyId = 0;
    double totalAmount = 0.0;
    int paymentChannelId = 0;
    TransactionSummaryCompletionStatus completionStatus{};
    int electronicReceiptSetting = 0; // 0: the cardholder wants no electronic receipt
    std::string mobileNumber;
    std::string emailAddress;
    std::string cardAcceptorReference;
};

} // namespace txn_storage
