/*
 * Checks that the offline summary client, handed a full set of sample records, still answers with
 * the default error response and logs nothing.
 */
#include "TransactionSummaryTestRecords.h"

#include <SpuriousTransactionSummaryServerClient.h>

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <memory>

using namespace ServerClient;

TEST(SpuriousTransactionSummaryServerClient, AnswersWithTheDefaultWithoutNetworkOrLog)
{
    // Built before the sink exists, so anything logged while preparing the records stays out of
    // the final check.
    auto records = TransactionSummaryTestRecords::sampleRecords();
    MerchantStoreSignature const signature{3456, 12, "key"};
    CapturingLogSink sink(LOG_TRACE);
    std::unique_ptr<ITransactionSummaryServerClient> const client =
        std::make_unique<SpuriousTransactionSummaryServerClient>();
    EXPECT_FALSE(client->connect());

    auto const result = client->submitTransactionSummary(records.summary, records.references(), records.receipts,
                                                         signature);
    // The expected values come from a default response, so the test follows the type if its
    // defaults change.
    TransactionSummarySubmissionResponse const fresh;
    EXPECT_TRUE(result.hasError());
    EXPECT_EQ(result.getErrorCode(), fresh.getErrorCode());
    EXPECT_EQ(result.getErrorMessage(), fresh.getErrorMessage());
    EXPECT_EQ(result.getMerchantPaymentReference(), fresh.getMerchantPaymentReference());
    client->disconnect();
    // Not even the trace lines of a request: none is built.
    EXPECT_TRUE(sink.lines().empty());
}
