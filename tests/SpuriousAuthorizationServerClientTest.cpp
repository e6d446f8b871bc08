/*
 * Checks the offline authorization client, along with the error state of the host's result type
 * and the library's version text. The client is driven through its interface for two kinds of
 * payment, and each answer must equal a default-constructed result while the log sink stays empty.
 */
#include <EftPayment.h>
#include <ServerClientBlobVersion.h>
#include <SpuriousAuthorizationServerClient.h>

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <memory>

using namespace ServerClient;
using TransactionProcessor::Payments::IPayment;

namespace
{
class OtherPayment : public IPayment
{
public:
    std::string getId() const override { return "cash-1"; }
};
} // namespace

TEST(SpuriousAuthorizationServerClient, AnswersWithoutNetworkOrLog)
{
    CapturingLogSink sink;
    std::unique_ptr<IAuthorizationServerClient> const client = std::make_unique<SpuriousAuthorizationServerClient>();
    client->disconnect();
    EXPECT_FALSE(client->connect());

    TransactionProcessor::Payments::ElectronicFundsTransfer::Payment const eft("eft-1");
    OtherPayment const other;
    MerchantStoreSignature const signature{1, 2, "key"};
    for (IPayment const* payment : {static_cast<IPayment const*>(&eft), static_cast<IPayment const*>(&other)})
    {
        auto const result = client->authorize(*payment, signature);
        // Comparing with a default result rather than literals keeps the test in step with the
        // host type. The payment id is included, so the client may not copy it from the payment.
        TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult const fresh;
        EXPECT_EQ(result.getErrorCode(), fresh.getErrorCode());
        EXPECT_EQ(result.hasError(), fresh.hasError());
        EXPECT_EQ(result.getPaymentId(), fresh.getPaymentId());
    }
    client->disconnect();
    EXPECT_TRUE(sink.lines().empty());
}

TEST(HostBaseResponse, DefaultReportsAnErrorThatIsNotTheNinetyNineCode)
{
    // A result that nobody filled in must not pass for an approval; only an explicit code of 0
    // clears the error.
    TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult result("p-1");
    EXPECT_TRUE(result.hasError());
    EXPECT_NE(result.getErrorCode(), 99);
    result.setErrorCode(0);
    EXPECT_FALSE(result.hasError());
}

TEST(LibraryVersion, IsTheReleaseText)
{
    // The whole text is compared, so a change of number or of suffix has to be made here as well.
    EXPECT_EQ(getServerClientBlobVersion(), "1.2.1.1 (DEBUG)");
}
