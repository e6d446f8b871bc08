#include "PaymentSummaryMessage.h"

#include "LogMacros.h"

#include <iterator>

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
    // reallocate under the loop. Then moved in, so each receipt text is copied once.
    std::vector<txn_storage::PaymentReceiptData> matching;
    for (auto const& receipt : receipts)
        if (receipt.paymentId == payment_.paymentId)
            matching.push_back(receipt);
    receiptData_.insert(receiptData_.end(), std::make_move_iterator(matching.begin()),
                        std::make_move_iterator(matching.end()));
}

} // namespace ServerClient
