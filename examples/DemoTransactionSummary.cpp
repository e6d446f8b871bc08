/*
 * Builds the records a terminal would keep for the host's payment and reports them through the
 * offline client and, given a "summary" endpoint, the online one. Amount, ids and dates are taken
 * from the payment, and its completion state from the authorization result stored in it. That
 * makes the outcome depend on the authorization demo having run before. Both clients are given the
 * same set of records.
 */
#include "DemoHost.h"

#include <GsoapTransactionSummaryServerClient.h>
#include <SpuriousTransactionSummaryServerClient.h>

#include <CommonFunctions.h>
#include <CommonPaymentFunctions.h>
#include <CompletionReason.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// What the terminal's transaction store holds once the sample payment has been through
// authorization: the transaction, its one payment and that payment's two printed receipts.
struct SampleTransactionRecords
{
    txn_storage::TransactionSummary summary;
    std::vector<txn_storage::PaymentSummary> payments;
    std::vector<txn_storage::PaymentReceiptData> receipts;

    // The references point into this object's own payments vector. They are valid only while the
    // object lives and the vector is not resized, so take them after the records are complete.
    std::vector<std::reference_wrapper<txn_storage::PaymentSummary>> paymentReferences()
    {
        return {payments.begin(), payments.end()};
    }
};

// Narrows the epoch seconds to the 32 unsigned bits the records use, which hold times from 1970
// until early 2106.
std::uint32_t epochSeconds(boost::posix_time::ptime const& time)
{
    return static_cast<std::uint32_t>(convertPtimeToEpoch(time));
}

SampleTransactionRecords sampleTransactionRecords(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const& payment)
{
    using TransactionProcessor::Payments::CompletionReason;
    // The payment must have amount details, because the pointer is used without a null test.
    auto const amounts = payment.getAmountDetails();
    // Converts minor units to a decimal amount: the sample's 1234 with exponent 2 becomes 12.34.
    double const total = common::lowestDenominationToDouble(amounts->getAmount(), amounts->getCurrency().getMinorUnitExponent());
    std::string const transactionId = boost::uuids::to_string(payment.getTransactionId());
    std::uint32_t const paymentDate = epochSeconds(payment.getTransactionDateTimeUtc());
    auto const authorization = payment.getAuthorizationResult();
    // True only for a stored result without error; a payment that was never authorized online
    // counts as not authorized.
    bool const authorized = authorization && !authorization->hasError();

    SampleTransactionRecords records;
    records.summary.transactionId = transactionId;
    records.summary.transactionDate = paymentDate;
    records.summary.currencyId = amounts->getCurrency().getId();
    records.summary.totalAmount = total;
    records.summary.paymentChannelId = 1;
    records.summary.completionStatus = txn_storage::TransactionSummaryCompletionStatus::Complete;
    records.summary.electronicReceiptSetting = 1; // by e-mail
    records.summary.emailAddress = "card.holder@example.com";
    records.summary.cardAcceptorReference = payment.getMerchantReference();

    txn_storage::PaymentSummary sale;
    sale.paymentId = payment.getId();
    sale.paymentType = 1;
    sale.paymentDate = paymentDate;
    sale.currencyId = records.summary.currencyId;
    sale.totalAmount = total;
    // The same id as in the summary ties this payment to its transaction.
    sale.transactionId = transactionId;
    // Submission time is the moment the records are built, while paymentDate is the payment's own,
    // earlier or equal, time.
    sale.submittedDate = epochSeconds(boost::posix_time::second_clock::universal_time());
    // Declined also covers a payment with no authorization result, as when the demo runs without
    // an authorization endpoint.
    sale.completionState = static_cast<int>(authorized ? CompletionReason::Authorized : CompletionReason::Declined);
    records.payments.push_back(sale);

    // Both receipts carry the payment's id, which links them to the sale above. Their text is
    // fixed, so it has to be changed by hand if the sample amount or currency changes.
    records.receipts = {{payment.getId(), 1, 1, "SALE GBP 12.34\nCUSTOMER COPY"},
                        {payment.getId(), 2, 2, "SALE GBP 12.34\nMERCHANT COPY"}};
    return records;
}

void printResult(std::string const& title, ServerClient::TransactionSummarySubmissionResponse const& result)
{
    std::cout << title << '\n'
              << "  outcome:          " << (result.hasError() ? "FAILED" : "REPORTED") << '\n'
              << "  error code:       " << result.getErrorCode() << '\n'
              << "  error message:    " << result.getErrorMessage() << '\n'
              << "  reference:        " << result.getMerchantPaymentReference() << '\n'
              << "  response time:    " << result.getResponseTime() << '\n';
}
} // namespace

bool demoTransactionSummary(DemoHost& host)
{
    // Not const, because paymentReferences() hands out references through which the payments can
    // be modified.
    SampleTransactionRecords records = sampleTransactionRecords(host.payment);

    ServerClient::SpuriousTransactionSummaryServerClient offline;
    printResult("Offline transaction summary client (connect() = " + std::string(offline.connect() ? "true" : "false") +
                    "):",
                offline.submitTransactionSummary(records.summary, records.paymentReferences(), records.receipts,
                                                 host.signature));

    std::string const endpoint = host.endpoint("summary");
    if (endpoint.empty())
        return true;
    ServerClient::GsoapTransactionSummaryServerClient online(host.manager, endpoint);
    online.connect();
    // A new list of references is made for this call, but it refers to the same payment records
    // the offline client was given.
    auto const result =
        online.submitTransactionSummary(records.summary, records.paymentReferences(), records.receipts, host.signature);
    online.disconnect();
    printResult("Online transaction summary at " + endpoint + ":", result);
    return !result.hasError();
}
