// A terminal whose platform is its own library (libterminalplatform, built here from its own
// minimal implementations, not the stand-in) takes the library into its process and authorizes.
#include "TerminalLogBook.h"

#include "EftAuthorizationRequestTestPayments.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"

#include <GsoapAuthorizationServerClient.h>

#include <AuthorizationGatewayService.h>
#include <CertificateWorkspace.h>
#include <LoopbackGateway.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
TEST(OwnPlatformHost, AuthorizesOnceOverVerifiedTls)
{
    loopback::CertificateWorkspace const workspace;
    loopback::AuthorizationGatewayService service(TestMerchant::kKey);
    loopback::LoopbackGateway gateway;
    gateway.setHandler(service.handler());
    RecordingCommunicationsManager manager;

    ServerClient::GsoapAuthorizationServerClient client(manager, gateway.url("/AuthorizationEntryPointService.svc"));
    EXPECT_TRUE(client.connect());
    auto const result = client.authorize(EftAuthorizationRequestTestPayments::fullPayment(), TestMerchant::kSignature);
    client.disconnect();

    EXPECT_FALSE(result.hasError()) << result;
    EXPECT_EQ(result.getAuthorizationCode(), "A1B2C3");
    ASSERT_EQ(service.seen().size(), 1u);
    EXPECT_TRUE(service.seen().front().signatureValid);
    // The library's lines went to this terminal's logger.
    EXPECT_THAT(terminal::TerminalLogBook::instance().lines(),
                ::testing::IsSupersetOf({"AUTHORIZATION TX", "AUTHORIZATION RX"}));
}
} // namespace
