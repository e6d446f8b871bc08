#pragma once

#include <string>

namespace txn_storage
{

// One printed receipt of a payment, as the transaction store keeps it.
struct PaymentReceiptData
{
    std::string paymentId; // the payment the receipt belongs to
    int generationOrder = 0;
    int receiptType = 0;
    std::string receiptData; // the receipt's text
};

} // namespace txn_storage
