// What one transaction summary report costs: end to end against the loopback HTTPS gateway,
// and the library's own CPU work on either side of the network. Each benchmark silences the
// host's log (a CapturingLogSink at LOG_NONE), which would otherwise format and keep lines
// inside the timed loop.

#include "EngineStreamLoops.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"
#include "TransactionSummaryTestRecords.h"

#include <GsoapTransactionSummaryServerClient.h>
#include <RequestAuthenticator.h>
#include <TransactionSummaryGsoapConversions.h>
#include <TransactionSummaryRequest.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <LoopbackGateway.h>
#include <SummaryGatewayService.h>

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// One submission as the host makes it, one per iteration: records to request, stamp and sign,
// wire objects, a full TCP connect and TLS handshake (the gateway closes every connection),
// post, parse and convert. The gateway's CPU runs on its own thread: read the real time.
void BM_SubmitSummaryOverLoopbackTls(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::CertificateWorkspace const workspace;
    loopback::LoopbackGateway gateway;
    loopback::SummaryGatewayService service(TestMerchant::kKey);
    gateway.setHandler([&service](loopback::RecordedRequest const& request) { return service.answer(request); });
    RecordingCommunicationsManager manager;
    ServerClient::GsoapTransactionSummaryServerClient client(manager, gateway.url("/TransactionSummaryService.svc"));
    TransactionSummaryTestRecords::Records records = TransactionSummaryTestRecords::sampleRecords();
    auto const payments = records.references();

    for (auto _ : state)
    {
        ServerClient::TransactionSummarySubmissionResponse const result =
            client.submitTransactionSummary(records.summary, payments, records.receipts, TestMerchant::kSignature);
        if (result.hasError())
        {
            state.SkipWithError("the gateway did not accept the summary");
            break;
        }
        benchmark::DoNotOptimize(result.getMerchantPaymentReference().data());
        gateway.clearRequests(); // a long run would otherwise keep every request in memory
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubmitSummaryOverLoopbackTls)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The host's records (two payments, four receipts to choose from) to the envelope text the
// engine would post: request model, stamp and sign, wire objects, serialization.
void BM_SummaryRecordsToWireText(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    TransactionSummaryTestRecords::Records records = TransactionSummaryTestRecords::sampleRecords();
    auto const payments = records.references();

    EngineStreamLoops::timeRequestWriting(state, [&](ServerClientBlob::ClientProxy& proxy) {
        ServerClient::TransactionSummaryRequest request(records.summary, payments, records.receipts);
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, "TransactionSummaryRequest");
        request.setSendAttempt(1);
        request.setAuthDetails(authenticator.stampAndSign());
        return proxy.send_Submit(nullptr, nullptr, ServerClient::createGsoapRequest(request, proxy.soap));
    });
}
BENCHMARK(BM_SummaryRecordsToWireText)->Unit(benchmark::kMicrosecond);

// The gateway's acceptance text to the answer the client decides on.
void BM_SummaryAnswerTextToResponse(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::SummaryAnswer answer;
    answer.reference = "TS-4711";
    answer.errorMessage = "Summary stored";

    EngineStreamLoops::timeAnswerReading(state, loopback::submitResponseEnvelope(answer),
                                         &ServerClientBlob::ClientProxy::recv_Submit,
                                         [](ServerClientBlob::_Services__SubmitResponse const& response) {
                                             return ServerClient::createTransactionSummaryResponse(response);
                                         });
}
BENCHMARK(BM_SummaryAnswerTextToResponse)->Unit(benchmark::kMicrosecond);

} // namespace
