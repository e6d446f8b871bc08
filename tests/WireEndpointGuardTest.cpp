// A proxy without an endpoint must not fall back to the engine's standard streams: the
// signed request would be printed and the call would wait on standard input.

#include "GsoapCall.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace ServerClient;
using namespace ServerClientBlob;

namespace
{

class WireEndpointGuardTest : public ::testing::TestWithParam<char const*>
{
};

TEST_P(WireEndpointGuardTest, CallWithoutEndpointIsRefusedBeforeAnythingIsWritten)
{
    ClientProxy proxy(GetParam());
    // Were the engine to run the exchange, these are where it would write and read.
    std::ostringstream written;
    std::istringstream answer("<never-read/>");
    proxy.soap->os = &written;
    proxy.soap->is = &answer;

    auto* const request = soap_instantiate__Services__Authorize(proxy.soap, -1, nullptr, nullptr, nullptr);
    _Services__AuthorizeResponse response;
    auto* const earlier = soap_instantiate_AuthorizationEntryPointMessagesResponse__EftResponse(proxy.soap, -1, nullptr,
                                                                                                 nullptr, nullptr);
    response.AuthorizeResult = earlier;

    EXPECT_EQ(gsoapNoEndpointError, callGsoap(proxy, &ClientProxy::Authorize, request, response));
    EXPECT_EQ(gsoapNoEndpointError, proxy.soap->error);
    EXPECT_TRUE(written.str().empty());
    EXPECT_EQ(0, answer.tellg());
    EXPECT_EQ(earlier, response.AuthorizeResult);
    ASSERT_NE(nullptr, proxy.soap_fault_string());
    EXPECT_NE(std::string(proxy.soap_fault_string()).find("endpoint"), std::string::npos);

    proxy.soap->os = nullptr;
    proxy.soap->is = nullptr;
    proxy.destroy();
}

INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, WireEndpointGuardTest, ::testing::Values(nullptr, ""));

TEST(WireEndpointGuard, CallWithEndpointRunsTheOperation)
{
    // Nothing listens on port 1 of the loopback address: the engine itself fails the connect.
    ClientProxy proxy("https://127.0.0.1:1/");
    auto* const request = soap_instantiate__Services__Log(proxy.soap, -1, nullptr, nullptr, nullptr);
    _Services__LogResponse response;
    response.LogResult = soap_instantiate_LoggingRemoteStorageMessages__RemoteLogEntryResponse(proxy.soap, -1, nullptr,
                                                                                               nullptr, nullptr);
    int const result = callGsoap(proxy, &ClientProxy::Log, request, response);
    EXPECT_NE(SOAP_OK, result);
    EXPECT_NE(gsoapNoEndpointError, result);
    EXPECT_EQ(result, proxy.soap->error);
    proxy.destroy();
}

} // namespace
