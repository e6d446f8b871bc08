// What one settlement costs: end to end against the loopback HTTPS gateway, and the library's
// own CPU work on either side of the network. Each benchmark silences the host's log (a
// CapturingLogSink at LOG_NONE), which would otherwise format and keep lines inside the timed
// loop.

#include "EftSettlementRequestTestPayments.h"
#include "EngineStreamLoops.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"

#include <ConvertToGsoapSettlementRequest.h>
#include <EftSettlementRequest.h>
#include <EftSettlementResponseConversion.h>
#include <GsoapSettlementServerClient.h>
#include <RequestAuthenticator.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <LoopbackGateway.h>
#include <SettlementGatewayService.h>

#include <benchmark/benchmark.h>

#include <string>

namespace
{
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

// The client as the host holds it, one settlement per iteration. The gateway closes the
// connection after every reply, so each call pays a full TCP connect and TLS handshake
// (certificate chain verified) besides build, sign, serialize, post, parse and convert. The
// gateway's own CPU runs on its thread and is not in the CPU column: read the real time.
void BM_SettleOverLoopbackTls(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::CertificateWorkspace const workspace;
    loopback::LoopbackGateway gateway;
    loopback::SettlementGatewayService service(TestMerchant::kKey);
    gateway.setHandler(service.handler());
    RecordingCommunicationsManager manager;
    ServerClient::GsoapSettlementServerClient client(manager, gateway.url("/SettlementEntryPointService.svc"));
    Eft::Payment const payment = EftSettlementRequestTestPayments::settlementPayment();

    for (auto _ : state)
    {
        ServerClient::EftSettlementResponse const response = client.settle(payment, TestMerchant::kSignature);
        if (response.hasError())
        {
            state.SkipWithError("the gateway did not settle");
            break;
        }
        benchmark::DoNotOptimize(response.getErrorCode());
        gateway.clearRequests(); // a long run would otherwise keep every request in memory
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettleOverLoopbackTls)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Host payment to the envelope text the engine would post: request model with its cryptogram
// choice, stamp and sign, wire objects, serialization.
void BM_SettlementModelToWireText(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    Eft::Payment const payment = EftSettlementRequestTestPayments::settlementPayment();

    EngineStreamLoops::timeRequestWriting(state, [&](ServerClientBlob::ClientProxy& proxy) {
        ServerClient::EftSettlementRequest request(payment);
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, request.getType());
        request.setSendAttempts(1);
        request.setAuthenticationDetails(authenticator.stampAndSign());
        auto* const call = ServerClientBlob::soap_new__Services__Settle(proxy.soap);
        call->request = ServerClient::createGsoapSettlementRequest(request, proxy.soap);
        return proxy.send_Settle(nullptr, nullptr, call);
    });
}
BENCHMARK(BM_SettlementModelToWireText)->Unit(benchmark::kMicrosecond);

// The gateway's settlement text to the host's response.
void BM_SettlementAnswerTextToResponse(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::SettlementAnswer answer;
    answer.errorMessage = "Settled";

    EngineStreamLoops::timeAnswerReading(state, loopback::settleResponseEnvelope(answer),
                                         &ServerClientBlob::ClientProxy::recv_Settle,
                                         [](ServerClientBlob::_Services__SettleResponse const& response) {
                                             return ServerClient::convertFromGsoapresponse(response);
                                         });
}
BENCHMARK(BM_SettlementAnswerTextToResponse)->Unit(benchmark::kMicrosecond);

} // namespace
