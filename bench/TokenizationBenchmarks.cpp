// What one tokenization costs: end to end against the loopback HTTPS gateway, and the
// library's own CPU work on either side of the network. Each benchmark silences the host's
// log (a CapturingLogSink at LOG_NONE), which would otherwise format and keep lines inside
// the timed loop.

#include "EftAuthorizationRequestTestPayments.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"
#include "TimedExchanges.h"

#include <ConvertFromGsoapTokenizationResponse.h>
#include <CreateGsoapTokenizationRequest.h>
#include <GsoapTokenizationServerClient.h>
#include <RequestAuthenticator.h>
#include <TokenizationRequest.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <LoopbackGateway.h>
#include <TokenizationGatewayService.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

namespace
{
bool tokenized(ServerClient::TokenizationResponse const& response)
{
    return !response.hasError() && !response.getMerchantTokenId().empty();
}

// The client as the host holds it, one call per iteration: each call pays a full TCP connect
// and TLS handshake (the gateway closes the connection after every reply) besides build, sign,
// serialize, post, parse and convert. The gateway's CPU is on its own thread: read the real time.
void BM_TokenizeOverLoopbackTls(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::CertificateWorkspace const workspace;
    loopback::LoopbackGateway gateway;
    loopback::TokenizationGatewayService service(TestMerchant::kKey);
    gateway.setHandler([&service](loopback::RecordedRequest const& request) { return service.answer(request); });
    RecordingCommunicationsManager manager;
    ServerClient::GsoapTokenizationServerClient client(manager, gateway.url("/TokenizationEntryPointService.svc"));
    auto const payment = EftAuthorizationRequestTestPayments::fullPayment();

    timeHostCalls(state, gateway, [&] { return client.tokenize(payment, TestMerchant::kSignature); }, tokenized);
}
BENCHMARK(BM_TokenizeOverLoopbackTls)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The payment's card details to the envelope text the engine would post: request model,
// stamp and sign, wire objects, serialization.
void BM_CardDetailsToTokenizeWireText(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    auto const card = EftAuthorizationRequestTestPayments::fullPayment().getCardDetails();

    timeRequestToWireText(state, [&](ServerClientBlob::ClientProxy& proxy) {
        ServerClient::TokenizationRequest request(*card);
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, request.getType());
        request.setSendAttempts(1);
        request.setAuthDetails(authenticator.stampAndSign());

        auto* const call = ServerClientBlob::soap_new__Services__Tokenize(proxy.soap);
        call->request = ServerClient::createGsoapTokenizationRequest(request, proxy.soap);
        return proxy.send_Tokenize(nullptr, nullptr, call);
    });
}
BENCHMARK(BM_CardDetailsToTokenizeWireText)->Unit(benchmark::kMicrosecond);

// The gateway's token answer to the host's response: the proxy reads the envelope from its
// input stream, then the answer is converted.
void BM_TokenizeAnswerTextToResponse(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::TokenizationAnswer answer;
    answer.base.reference = "GW-REF-1";

    timeAnswerTextToResult(
        state, loopback::tokenizeResponseEnvelope(answer), &ServerClientBlob::ClientProxy::recv_Tokenize,
        [](ServerClientBlob::_Services__TokenizeResponse const& response) {
            return ServerClient::convertFromGsoapresponse(response);
        },
        tokenized);
}
BENCHMARK(BM_TokenizeAnswerTextToResponse)->Unit(benchmark::kMicrosecond);

} // namespace
