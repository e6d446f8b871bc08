#include "PaymentSummaryMessage.h"

#include "LogMacros.h"

namespace ServerClient
{

// The trace lines are the functions' own signatures, so the parameter types are spelled out
// in full here: the compiler renders an alias by its own name.

PaymentSummaryMessage::PaymentSummaryMessage(const txn_storage::PaymentSummary& payment) : payment_(payment)
{
    SC_LOG(0) << __PRETTY_FUNCTION__;
}

PaymentSummaryMessage::PaymentSummaryMessage(const txn_storage::PaymentSummary& payment,
                                             const std::vector<txn_storage::PaymentReceiptData>& receipts)
    : payment_(payment), receiptData_(receipts)
{
}

void PaymentSummaryMessage::cacheCurrentPaymentReceipts(const std::vector<txn_storage::PaymentReceiptData>& receipts)
{
    SC_LOG(0) << __PRETTY_FUNCTION__;
    // Gathered apart first: the list given may be this message's own, which appending would
    // reallocate under the loop.
    std::vector<txn_storage::PaymentReceiptData> matching;
    for (auto const& receipt : receipts)
        if (receipt.paymentId == payment_.paymentId)
            matching.push_back(receipt);
    receiptData_.insert(receiptData_.end(), matching.begin(), matching.end());
}

} // namespace ServerClient
