#pragma once

#include <PaymentReceiptData.h>
#include <PaymentSummary.h>

#include <vector>

namespace ServerClient
{

// One payment of a transaction summary with the receipts that belong to it, copied from the
// host's records: nothing here refers back into them.
class PaymentSummaryMessage
{
public:
    // No receipts yet; see cacheCurrentPaymentReceipts. Traces its signature at level 0.
    // Not explicit: host code may initialise a message straight from a payment record.
    PaymentSummaryMessage(const txn_storage::PaymentSummary& payment);
    // Takes the receipt list as it is, without choosing.
    PaymentSummaryMessage(const txn_storage::PaymentSummary& payment,
                          const std::vector<txn_storage::PaymentReceiptData>& receipts);

    txn_storage::PaymentSummary const& getPayment() const { return payment_; }
    void setPayment(const txn_storage::PaymentSummary& value) { payment_ = value; }
    std::vector<txn_storage::PaymentReceiptData> const& getReceiptData() const { return receiptData_; }
    void setReceiptData(const std::vector<txn_storage::PaymentReceiptData>& value) { receiptData_ = value; }

    // Appends, in the given order, a copy of every receipt whose payment id is byte for byte
    // this payment's id. What the message already holds stays, so a second call with the
    // same list appends the same receipts again. Traces its signature at level 0.
    void cacheCurrentPaymentReceipts(const std::vector<txn_storage::PaymentReceiptData>& receipts);

private:
    txn_storage::PaymentSummary payment_;
    std::vector<txn_storage::PaymentReceiptData> receiptData_;
};

} // namespace ServerClient
