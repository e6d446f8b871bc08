// What one authorization costs: end to end against the loopback HTTPS gateway, and the
// library's own CPU work on either side of the network. Each benchmark silences the host's
// log (a CapturingLogSink at LOG_NONE), which would otherwise format and keep lines inside
// the timed loop.

#include "EftAuthorizationRequestTestPayments.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"
#include "TimedExchanges.h"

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

#include <string>

namespace
{
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

std::string const& kMerchantKey = TestMerchant::kKey;
MerchantStoreSignature const& kSignature = TestMerchant::kSignature;

bool approved(Eft::AuthorizationResult const& result) { return !result.hasError(); }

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

    timeHostCalls(state, gateway, [&] { return client.authorize(payment, kSignature); }, approved);
}
BENCHMARK(BM_AuthorizeOverLoopbackTls)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Host payment to the envelope text the engine would post: request model, stamp and sign,
// wire objects, serialization.
void BM_RequestModelToWireText(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    Eft::Payment const payment = EftAuthorizationRequestTestPayments::fullPayment();

    timeRequestToWireText(state, [&](ServerClientBlob::ClientProxy& proxy) {
        ServerClient::EftAuthorizationRequest request(payment);
        ServerClient::RequestAuthenticator authenticator(kSignature, request.getType());
        request.setSendAttempts(1);
        request.setAuthenticationDetails(authenticator.stampAndSign());

        auto* const call = ServerClientBlob::soap_new__Services__Authorize(proxy.soap);
        call->request = ServerClient::createGsoapAuthorizationRequest(request, proxy.soap);
        return proxy.send_Authorize(nullptr, nullptr, call);
    });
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

    timeAnswerTextToResult(
        state, loopback::authorizeResponseEnvelope(answer), &ServerClientBlob::ClientProxy::recv_Authorize,
        [](ServerClientBlob::_Services__AuthorizeResponse const& response) {
            return ServerClient::convertFromGsoapresponse(response);
        },
        approved);
}
BENCHMARK(BM_AnswerTextToHostResult)->Unit(benchmark::kMicrosecond);

} // namespace
