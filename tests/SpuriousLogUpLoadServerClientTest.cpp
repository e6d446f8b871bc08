/*
 * Checks that the offline log upload client refuses to connect, answers both kinds of upload with
 * the values of a default host message, and writes nothing to the log.
 */
#include <SpuriousLogUpLoadServerClient.h>

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <memory>

using namespace ServerClient;

TEST(SpuriousLogUpLoadServerClient, AnswersWithoutNetworkOrLog)
{
    CapturingLogSink sink;
    std::unique_ptr<ILogUploadServerClient> const client = std::make_unique<SpuriousLogUpLoadServerClient>();
    client->disconnect();
    EXPECT_FALSE(client->connect());

    MerchantStoreSignature const signature{1, 2, "key"};
    LogUploadDetails const log(5, SerializedEntryData{"LogEntry", "", "<LogEntry/>"});
    PrognosticUploadDetails const prognostic(3, {{prognostics::PrognosticType(1), PrognosticValues(1, 2)}});
    TransactionProcessor::Payments::AuthorizationBaseResponseMessage const fresh;
    // The second round shows that an answer does not depend on earlier calls.
    for (int call = 0; call < 2; ++call)
    {
        auto const logResult = client->uploadLogEntryData(log, signature);
        EXPECT_EQ(logResult.getErrorCode(), fresh.getErrorCode());
        EXPECT_EQ(logResult.getErrorMessage(), fresh.getErrorMessage());
        // Asserted on its own, because the comparisons with the default message would also hold if
        // both reported success.
        EXPECT_TRUE(logResult.hasError());
        auto const prognosticResult = client->uploadPrognosticData(prognostic, signature);
        EXPECT_EQ(prognosticResult.getErrorCode(), fresh.getErrorCode());
        EXPECT_EQ(prognosticResult.getMerchantPaymentReference(), fresh.getMerchantPaymentReference());
        EXPECT_TRUE(prognosticResult.hasError());
    }
    // Repeats the disconnect made before connect; neither may log anything.
    client->disconnect();
    EXPECT_TRUE(sink.lines().empty());
}
