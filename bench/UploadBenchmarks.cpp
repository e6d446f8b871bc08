// What one upload costs, for a log entry and for a device's prognostic values, the library beside
// the bare engine doing the very same work (see BenchSupport.h).

#include "BenchSupport.h"
#include "TestMerchant.h"

#include <GsoapLogUploadServerClient.h>
#include <LogUploadGsoapConversions.h>
#include <LogUploadRequest.h>
#include <PrognosticUploadRequest.h>

#include <RemoteStorageGatewayService.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace ServerClientBlob;
using bench::cText;
using bench::text;
using bench::value;

// Both uploads go to the same service; the operation, not the path, tells them apart.
char const kPath[] = "/RemoteStorageRepository.svc";

// A log entry of the size the terminal's logger writes: every member the wire carries.
ServerClient::LogUploadDetails const& sampleLogDetails()
{
    // Built at the first call and kept for the whole run, so later calls pay only for reading it.
    // The XML repeats what LogUpload::bareCall fills in by hand: a value changed in one has to be
    // changed in the other, including the leading 1, which is PaymentChannelId there.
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

// A batch of a device's counters: twelve values, all recorded in the same second.
constexpr int kPrognosticValues = 12;
// Shared by the sample details and the bare request, so both sides name the same device.
constexpr int kDeviceId = 4711;

// The twelve values both sides upload, made once on first use. The lambda lets the entries be
// filled in a loop although the finished object is const.
ServerClient::PrognosticUploadDetails const& samplePrognosticDetails()
{
    static ServerClient::PrognosticUploadDetails const details = [] {
        ServerClient::PrognosticUploadDetails::Entries values;
        // Times are in milliseconds: type 1 gives 1798372800001 with value 1000, type 12 gives
        // 1798372800012 with value 12000. All lie within second 1798372800, 2026-12-27 12:00:00
        // UTC, which is why bareCall can use one time in whole seconds for every entry.
        for (int type = 1; type <= kPrognosticValues; ++type)
            values.emplace(prognostics::PrognosticType(type), PrognosticValues(1798372800000 + type, 1000u * type));
        return ServerClient::PrognosticUploadDetails(kDeviceId, values);
    }();
    return details;
}

// Both operations answer with the same kind of content, so the caller passes just the envelope
// function to wrap it in. That function has to take exactly these two parameters, as a plain
// function pointer allows no other.
std::string storedAnswer(std::string (*envelope)(loopback::RemoteStorageAnswer const&, loopback::GatewayNamespaces const&))
{
    loopback::RemoteStorageAnswer stored;
    stored.reference = "log-4711";
    stored.errorMessage = "Stored";
    return envelope(stored, loopback::buildNamespaces());
}

// Describes the log operation to registerFloorBenchmarks. The entry is shared through
// sampleLogDetails(), so the signature is the only state of an object and the functions that do
// without it are static.
class LogUpload
{
public:
    static constexpr char const* name = "Log";
    static constexpr char const* path = kPath;
    using Call = _Services__Log;
    using Response = _Services__LogResponse;
    using Client = ServerClient::GsoapLogUploadServerClient;
    // The three ways into the generated proxy for this operation: write the request, read the
    // answer, or do both over a connection.
    static constexpr bench::Send<Call> send = &ClientProxy::send_Log;
    static constexpr bench::Receive<Response> receive = &ClientProxy::recv_Log;
    static constexpr bench::Exchange<Call, Response> exchange = &ClientProxy::Log;

    // The library's side: the entry's XML parsed into the wire entry.
    static Call* libraryCall(soap* engine)
    {
        // Parsing the entry's XML is library work that the bare side has no counterpart for, and
        // it is repeated on every call.
        ServerClient::LogUploadRequest request(sampleLogDetails());
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, kRequestType);
        request.setSendAttempt(1);
        request.setAuthDetails(authenticator.stampAndSign(bench::requestTime()));
        // Reads the attempt and the authentication set above and returns the finished call,
        // allocated in the engine's context.
        return ServerClient::createLogUploadGsoapRequest(request, engine);
    }

    // The bare engine's side: the same wire objects with the entry's values, filled directly.
    Call* bareCall(soap* s) const
    {
        // Not static, as it reads signature_. The entry, the request and the call all belong to
        // the context s.
        auto* const entry = soap_new_LoggingLogAgent__LogEntry(s);
        // The entry was created five seconds after the request second: with 1798372800 for
        // kRequestSeconds this is 12:00:05, the time in the sample's XML.
        entry->Created = value<time_t>(s, bench::kRequestSeconds + 5);
        entry->DocumentVersion = text(s, "1.0");
        entry->Domain = text(s, "payments");
        entry->EntryType = text(s, "LogEntry");
        entry->Guid = cText(s, "0f8fad5b-d9cb-469f-a165-70867728950e");
        entry->IsHighPriority = value(s, false);
        entry->Server = text(s, "terminal-0042");
        entry->Service = text(s, "terminal");
        entry->ServiceVersion = text(s, "4.2");
        entry->LogLevel = value(s, LoggingLogAgent__LogLevelType__Error);
        entry->LogText = text(s, "card reader timed out after 30 s, retried once, then accepted");
        entry->RequestGuid = cText(s, "7c9e6679-7425-40de-944b-e07fc1f90ae7");

        auto* const request = soap_new_LoggingRemoteStorageMessages__RemoteLogEntryRequest(s);
        request->AuthenticationDetails = bench::bareAuthentication(s, kRequestType, signature_);
        request->LogEntry = entry;
        // Held in the request directly, so no value() is needed.
        request->PaymentChannelId = 1;
        auto* const call = soap_new__Services__Log(s);
        call->request = request;
        return call;
    }

    // The function pointer picks the envelope of the log operation; the content is that of
    // storedAnswer.
    static std::string answer() { return storedAnswer(loopback::logResponseEnvelope); }

    // Measures the conversion as well, and a response the library takes for a failure ends the
    // benchmark.
    static bool libraryRead(Response const& response)
    {
        return bench::succeeded(ServerClient::createLogUploadResponse(response));
    }

    // Tests just for the result element, without converting anything.
    static bool bareRead(Response const& response) { return bench::present(response.LogResult); }

    // The client receives the same entry as libraryCall and makes its own stamp and signature.
    static bool hostCall(Client& client)
    {
        return bench::succeeded(client.uploadLogEntryData(sampleLogDetails(), TestMerchant::kSignature));
    }

private:
    // Kept inside the class because the two uploads sign under different request types and each
    // needs its own.
    static constexpr char const* kRequestType = "RemoteLogEntryRequest";
    std::string const signature_ = bench::signedAtRequestTime(kRequestType).signature;
};

// The counterpart of LogUpload for a batch of device values. It shares the client type, the path
// and the answer's content, but its request grows with the number of values rather than with the
// length of a text.
class PrognosticUpload
{
public:
    static constexpr char const* name = "Prognostic";
    static constexpr char const* path = kPath;
    using Call = _Services__Prognostic;
    using Response = _Services__PrognosticResponse;
    using Client = ServerClient::GsoapLogUploadServerClient;
    static constexpr bench::Send<Call> send = &ClientProxy::send_Prognostic;
    static constexpr bench::Receive<Response> receive = &ClientProxy::recv_Prognostic;
    static constexpr bench::Exchange<Call, Response> exchange = &ClientProxy::Prognostic;

    // Follows the order of the log upload: model, stamp and signature, then conversion, since the
    // conversion has to find the authentication in place.
    static Call* libraryCall(soap* engine)
    {
        ServerClient::PrognosticUploadRequest request(samplePrognosticDetails());
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, kRequestType);
        request.setSendAttempt(1);
        request.setAuthDetails(authenticator.stampAndSign(bench::requestTime()));
        return ServerClient::createPrognosticUploadGsoapRequest(request, engine);
    }

    // Rebuilds the batch from the same rule as samplePrognosticDetails(), so the loop and that
    // function have to be changed together.
    Call* bareCall(soap* s) const
    {
        auto* const entries = soap_new_LoggingRemoteStorageMessages__ArrayOfPrognosticEntry(s);
        // The number is known, so the vector's storage is allocated once and regrowing it adds
        // nothing to the bare side's time.
        entries->PrognosticEntry.reserve(kPrognosticValues);
        for (int type = 1; type <= kPrognosticValues; ++type)
        {
            auto* const entry = soap_new_LoggingRemoteStorageMessages__PrognosticEntry(s);
            entry->PrognosticId = value(s, type);
            // One second for all entries, without the milliseconds of the sample. It matches the
            // library's side as long as kRequestSeconds is 1798372800.
            entry->RecordedDateTime = value<time_t>(s, bench::kRequestSeconds);
            // The product is at most 12 * 1000 = 12000, well within int, and is widened to the
            // member's 64-bit type afterwards.
            entry->Value = value<LONG64>(s, 1000 * type);
            // Entries are appended by rising type, 1 to 12, and appear in the envelope in that
            // order.
            entries->PrognosticEntry.push_back(entry);
        }
        auto* const request = soap_new_LoggingRemoteStorageMessages__PrognosticRequest(s);
        request->AuthenticationDetails = bench::bareAuthentication(s, kRequestType, signature_);
        request->DeviceId = value(s, kDeviceId);
        request->PrognosticEntries = entries;
        auto* const call = soap_new__Services__Prognostic(s);
        call->request = request;
        return call;
    }

    // The same stored answer, wrapped for the prognostic operation.
    static std::string answer() { return storedAnswer(loopback::prognosticResponseEnvelope); }

    // Goes through the conversion of this operation's own response type before the outcome is
    // judged.
    static bool libraryRead(Response const& response)
    {
        return bench::succeeded(ServerClient::createPrognosticUploadResponse(response));
    }

    // The engine's parsed result has only to be there; its content is not examined.
    static bool bareRead(Response const& response) { return bench::present(response.PrognosticResult); }

    // Passes the shared batch, so building the twelve values is not part of the host call's time.
    static bool hostCall(Client& client)
    {
        return bench::succeeded(client.uploadPrognosticData(samplePrognosticDetails(), TestMerchant::kSignature));
    }

private:
    // Enters the signature on both sides, so it has to be the type name meant for this operation
    // and not that of the log upload.
    static constexpr char const* kRequestType = "PrognosticRequest";
    std::string const signature_ = bench::signedAtRequestTime(kRequestType).signature;
};

// One registration for each upload type, both done before main; a further operation in this file
// needs a line of its own.
[[maybe_unused]] bool const registeredLog = bench::registerFloorBenchmarks<LogUpload>();
[[maybe_unused]] bool const registeredPrognostic = bench::registerFloorBenchmarks<PrognosticUpload>();

} // namespace
