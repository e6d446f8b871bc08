// What one authorization costs: end to end against the loopback HTTPS gateway, and the
// library's own CPU work on either side of the network. Each benchmark silences the host's
// log (a CapturingLogSink at LOG_NONE), which would otherwise format and keep lines inside
// the timed loop.

#include "EftAuthorizationRequestTestPayments.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"

#include <EftAuthorizationRequest.h>
#include <EftAuthorizationRequestConversionFunctions.h>
#include <EftAuthorizationResponseConversionFunctions.h>
#include <GsoapAuthorizationServerClient.h>
#include <RequestAuthenticator.h>

#include <AuthorizationGatewayService.h>
#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <LoopbackGateway.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace
{
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

std::string const& kMerchantKey = TestMerchant::kKey;
MerchantStoreSignature const& kSignature = TestMerchant::kSignature;

// The client as the host holds it, one call per iteration. The gateway closes the connection
// after every reply, so each call pays a full TCP connect and TLS handshake (certificate
// chain verified) besides build, sign, serialize, post, parse and convert. The gateway's own
// CPU runs on its thread and is not in the CPU column: read the real time.
void BM_AuthorizeOverLoopbackTls(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::CertificateWorkspace const workspace;
    loopback::LoopbackGateway gateway;
    loopback::AuthorizationGatewayService service(kMerchantKey);
    gateway.setHandler([&service](loopback::RecordedRequest const& request) { return service.answer(request); });
    RecordingCommunicationsManager manager;
    ServerClient::GsoapAuthorizationServerClient client(manager, gateway.url("/Authorization.svc"));
    Eft::Payment const payment = EftAuthorizationRequestTestPayments::fullPayment();

    for (auto _ : state)
    {
        Eft::AuthorizationResult const result = client.authorize(payment, kSignature);
        if (result.hasError())
        {
            state.SkipWithError("the gateway did not approve");
            break;
        }
        benchmark::DoNotOptimize(result.getAuthorizationCode().data());
        gateway.clearRequests(); // a long run would otherwise keep every request in memory
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AuthorizeOverLoopbackTls)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Host payment to the envelope text the engine would post: request model, stamp and sign,
// wire objects, serialization. With an empty endpoint the engine writes to its output stream
// instead of a connection.
void BM_RequestModelToWireText(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    Eft::Payment const payment = EftAuthorizationRequestTestPayments::fullPayment();
    ServerClientBlob::ClientProxy proxy("");
    std::ostringstream wire;
    std::size_t wireBytes = 0;

    for (auto _ : state)
    {
        ServerClient::EftAuthorizationRequest request(payment);
        ServerClient::RequestAuthenticator authenticator(kSignature, request.getType());
        request.setSendAttempts(1);
        request.setAuthenticationDetails(authenticator.stampAndSign());

        auto* const call = ServerClientBlob::soap_new__Services__Authorize(proxy.soap);
        call->request = ServerClient::createGsoapAuthorizationRequest(request, proxy.soap);
        wire.str(std::string());
        proxy.soap->os = &wire;
        int const code = proxy.send_Authorize(nullptr, nullptr, call);
        proxy.soap->os = nullptr;
        proxy.destroy();
        if (code != SOAP_OK)
        {
            state.SkipWithError("the engine could not write the request");
            break;
        }
        wireBytes = static_cast<std::size_t>(wire.tellp());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["wire_bytes"] = static_cast<double>(wireBytes);
}
BENCHMARK(BM_RequestModelToWireText)->Unit(benchmark::kMicrosecond);

// The gateway's approval text to the host's result: the proxy reads the envelope from its
// input stream, then the answer is converted.
void BM_AnswerTextToHostResult(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::AuthorizationAnswer answer;
    answer.eftPaymentId = "pay-1";
    answer.stan = 4711;
    answer.terminalId = "TID-77";
    std::string const text = loopback::authorizeResponseEnvelope(answer);
    ServerClientBlob::ClientProxy proxy("");

    for (auto _ : state)
    {
        std::istringstream input(text);
        proxy.soap->is = &input;
        ServerClientBlob::_Services__AuthorizeResponse response;
        int const code = proxy.recv_Authorize(response);
        proxy.soap->is = nullptr;
        if (code != SOAP_OK || response.AuthorizeResult == nullptr)
        {
            proxy.destroy();
            state.SkipWithError("the engine could not read the answer");
            break;
        }
        Eft::AuthorizationResult const result = ServerClient::convertFromGsoapresponse(response);
        proxy.destroy();
        if (result.hasError())
        {
            state.SkipWithError("the answer did not convert to an approval");
            break;
        }
        benchmark::DoNotOptimize(result.getAuthorizationCode().data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["answer_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_AnswerTextToHostResult)->Unit(benchmark::kMicrosecond);

} // namespace
