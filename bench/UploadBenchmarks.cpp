// What one upload costs, for a log entry and for a device's prognostic values: end to end
// against the loopback HTTPS gateway, and the library's own CPU work on either side of the
// network. Each benchmark silences the host's log (a CapturingLogSink at LOG_NONE), which
// would otherwise format and keep lines inside the timed loop.

#include "EngineStreamLoops.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"

#include <GsoapLogUploadServerClient.h>
#include <LogUploadGsoapConversions.h>
#include <RequestAuthenticator.h>

#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <LoopbackGateway.h>
#include <RemoteStorageGatewayService.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using ServerClientBlob::ClientProxy;

MerchantStoreSignature const& kSignature = TestMerchant::kSignature;

// A log entry of the size the terminal's logger writes: every member the wire carries.
ServerClient::LogUploadDetails const& sampleLogDetails()
{
    static ServerClient::LogUploadDetails const details(
        1, SerializedEntryData{"LogEntry", "2026-12-27T12:00:05",
                               "<LogEntry><Created>2026-12-27T12:00:05</Created><DocumentVersion>1.0</DocumentVersion>"
                               "<Domain>payments</Domain><Guid>0f8fad5b-d9cb-469f-a165-70867728950e</Guid>"
                               "<IsHighPriority>false</IsHighPriority><LogLevel>Error</LogLevel>"
                               "<LogText>card reader timed out after 30 s, retried once, then accepted</LogText>"
                               "<RequestGuid>7c9e6679-7425-40de-944b-e07fc1f90ae7</RequestGuid>"
                               "<Server>terminal-0042</Server><Service>terminal</Service>"
                               "<ServiceVersion>4.2</ServiceVersion></LogEntry>"});
    return details;
}

// A batch of a device's counters.
ServerClient::PrognosticUploadDetails const& samplePrognosticDetails()
{
    static ServerClient::PrognosticUploadDetails const details = [] {
        ServerClient::PrognosticUploadDetails::Entries values;
        for (int type = 1; type <= 12; ++type)
            values.emplace(prognostics::PrognosticType(type), PrognosticValues(1798372800000 + type, 1000u * type));
        return ServerClient::PrognosticUploadDetails(4711, values);
    }();
    return details;
}

ServerClient::LogEntryDataUploadResponse uploadLog(ServerClient::GsoapLogUploadServerClient& client)
{
    return client.uploadLogEntryData(sampleLogDetails(), kSignature);
}

ServerClient::PrognosticDataUploadResponse uploadPrognostic(ServerClient::GsoapLogUploadServerClient& client)
{
    return client.uploadPrognosticData(samplePrognosticDetails(), kSignature);
}

// The client as the host holds it, one call per iteration. The gateway closes the connection
// after every reply, so each call pays a full TCP connect and TLS handshake (certificate
// chain verified) besides build, sign, serialize, post, parse and convert. The gateway's own
// CPU runs on its thread and is not in the CPU column: read the real time.
template <typename Upload>
void uploadOverLoopbackTls(benchmark::State& state, Upload upload)
{
    CapturingLogSink const log(LOG_NONE);
    loopback::CertificateWorkspace const workspace;
    loopback::RemoteStorageGatewayService service(TestMerchant::kKey);
    loopback::LoopbackGateway gateway;
    gateway.setHandler(service.handler());
    RecordingCommunicationsManager manager;
    ServerClient::GsoapLogUploadServerClient client(manager, gateway.url("/RemoteStorageRepository.svc"));

    for (auto _ : state)
    {
        auto const result = upload(client);
        if (result.hasError())
        {
            state.SkipWithError("the gateway did not store the upload");
            break;
        }
        benchmark::DoNotOptimize(result.getMerchantPaymentReference().data());
        gateway.clearRequests(); // a long run would otherwise keep every request in memory
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(uploadOverLoopbackTls, LogEntry, uploadLog)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(uploadOverLoopbackTls, PrognosticValues, uploadPrognostic)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Host details to the envelope text the engine would post: request model, stamp and sign, wire
// objects (for the log entry: its XML parsed), serialization.
template <typename Request, typename Details, typename Body>
void detailsToWireText(benchmark::State& state, Details const& (*details)(), char const* requestType,
                       Body* (*createBody)(Request const&, soap*),
                       int (ClientProxy::*send)(char const*, char const*, Body*))
{
    CapturingLogSink const log(LOG_NONE);
    EngineStreamLoops::timeRequestWriting(state, [&](ClientProxy& proxy) {
        Request request(details());
        ServerClient::RequestAuthenticator authenticator(kSignature, requestType);
        request.setSendAttempt(1);
        request.setAuthDetails(authenticator.stampAndSign());
        return (proxy.*send)(nullptr, nullptr, createBody(request, proxy.soap));
    });
}
BENCHMARK_CAPTURE(detailsToWireText, LogEntry, sampleLogDetails, "RemoteLogEntryRequest",
                  ServerClient::createLogUploadGsoapRequest, &ClientProxy::send_Log)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(detailsToWireText, PrognosticValues, samplePrognosticDetails, "PrognosticRequest",
                  ServerClient::createPrognosticUploadGsoapRequest, &ClientProxy::send_Prognostic)
    ->Unit(benchmark::kMicrosecond);

// The gateway's answer text to the running response the client tests.
template <typename Answer, typename Response>
void answerTextToResponse(benchmark::State& state,
                          std::string (*envelope)(loopback::RemoteStorageAnswer const&, loopback::GatewayNamespaces const&),
                          int (ClientProxy::*receive)(Answer&), Response (*convert)(Answer const&))
{
    CapturingLogSink const log(LOG_NONE);
    loopback::RemoteStorageAnswer stored;
    stored.reference = "log-4711";
    stored.errorMessage = "Stored";
    EngineStreamLoops::timeAnswerReading(state, envelope(stored, loopback::buildNamespaces()), receive, convert);
}
BENCHMARK_CAPTURE(answerTextToResponse, LogEntry, loopback::logResponseEnvelope, &ClientProxy::recv_Log,
                  ServerClient::createLogUploadResponse)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(answerTextToResponse, PrognosticValues, loopback::prognosticResponseEnvelope,
                  &ClientProxy::recv_Prognostic, ServerClient::createPrognosticUploadResponse)
    ->Unit(benchmark::kMicrosecond);

} // namespace
