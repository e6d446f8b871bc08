/*
 * Supplies the fixed records that the transaction summary tests build their requests from.
 * sampleRecords() fills a Records value, request() turns its present content into a request, and
 * signForFirstAttempt() then adds the attempt number and the authentication details. A test
 * changes the records before it calls request(), because the request copies them. The exact JSON
 * texts and mask lengths in the tests depend on these values, so both must change together.
 */
#pragma once

// One finished transaction as the host's transaction store holds it: two payments and a
// receipt list that mixes their receipts with one of another payment.

#include <AuthenticationDetails.h>
#include <TransactionSummaryRequest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <functional>
#include <vector>

namespace TransactionSummaryTestRecords
{

inline constexpr char kTransactionId[] = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

struct Records
{
    txn_storage::TransactionSummary summary;
    std::vector<txn_storage::PaymentSummary> payments;
    std::vector<txn_storage::PaymentReceiptData> receipts;

    // The references point into payments and hold only while that vector neither grows nor goes
    // away.
    std::vector<std::reference_wrapper<txn_storage::PaymentSummary>> references()
    {
        return {payments.begin(), payments.end()};
    }

    ServerClient::TransactionSummaryRequest request()
    {
        return ServerClient::TransactionSummaryRequest(summary, references(), receipts);
    }
};

inline Records sampleRecords()
{
    Records records;
    auto& summary = records.summary;
    summary.transactionId = kTransactionId;
    summary.transactionDate = 1709647629; // 2024-03-05 14:07:09 UTC
    summary.currencyId = 826;
    // The sum of the two payments, 25.0 + 12.25.
    summary.totalAmount = 37.25;
    summary.paymentChannelId = 6;
    summary.completionStatus = txn_storage::TransactionSummaryCompletionStatus::Complete;
    summary.electronicReceiptSetting = 3;
    summary.mobileNumber = "+447700900123";
    summary.emailAddress = "card.holder@example.com";
    summary.cardAcceptorReference = "CAR-0001";

    records.payments = {
        {"pay-A", 1, 1709647600, 826, 25.0, kTransactionId, 1709647610, 1, true, 1709647620},
        {"pay-B", 2, 1709647605, 978, 12.25, kTransactionId, 0, 2, false, 0},
    };
    // The receipt of pay-B comes first and pay-C has no payment, so taking receipts by position
    // instead of by id would fail.
    records.receipts = {
        {"pay-B", 1, 1, "B customer copy"},
        {"pay-A", 1, 1, "A customer copy"},
        {"pay-C", 1, 1, "C customer copy"},
        {"pay-A", 2, 2, "A merchant copy"},
    };
    return records;
}

// What the client gives the request before the first send.
inline ServerClient::AuthenticationDetails firstAttemptDetails()
{
    ServerClient::AuthenticationDetails details;
    details.merchantSignatureKeyId = 12;
    details.requestDateTimeUtc = boost::posix_time::time_from_string("2024-03-05 14:07:10.123456");
    details.requestType = "TransactionSummaryRequest";
    details.merchantStoreId = 3456;
    details.signature = "c2lnbmF0dXJl";
    return details;
}

// Sets both parts a signed request needs; without the first, the attempt would still print as 0.
inline void signForFirstAttempt(ServerClient::TransactionSummaryRequest& request)
{
    request.setSendAttempt(1);
    request.setAuthDetails(firstAttemptDetails());
}

} // namespace TransactionSummaryTestRecords
