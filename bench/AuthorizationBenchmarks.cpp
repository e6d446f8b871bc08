// What one authorization costs, the library beside the bare engine doing the very same work:
//  - request: host payment to envelope text (request model, stamp and sign, wire objects,
//    serialization) against the same wire structs filled by hand and written by the same proxy;
//  - answer: the gateway's approval text to the host's result against the generated reader alone;
//  - end_to_end: the client as the host holds it against a bare ClientProxy call of the same
//    request, both against the same loopback HTTPS gateway, a new connection per call.
// Each benchmark silences the host's log (a CapturingLogSink at LOG_NONE), which would otherwise
// format and keep lines inside the timed loop.

#include "BenchSupport.h"
#include "EftAuthorizationRequestTestPayments.h"
#include "RecordingCommunicationsManager.h"
#include "TestMerchant.h"

#include <EftAuthorizationRequest.h>
#include <EftAuthorizationRequestConversionFunctions.h>
#include <EftAuthorizationResponseConversionFunctions.h>
#include <GsoapAuthorizationServerClient.h>
#include <GsoapEngineSetup.h>
#include <RequestAuthenticator.h>

#include <AuthorizationGatewayService.h>
#include <CapturingLogSink.h>
#include <CertificateWorkspace.h>
#include <LoopbackGateway.h>

#include <ServerClientBlobClientProxy.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace
{
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;
using namespace ServerClientBlob;
using bench::cText;
using bench::text;
using bench::value;

MerchantStoreSignature const& kSignature = TestMerchant::kSignature;

// One fixed request time, so that both sides write the very same envelope.
boost::posix_time::ptime const& requestTime()
{
    static boost::posix_time::ptime const time = boost::posix_time::time_from_string("2026-12-27 12:00:00.123456");
    return time;
}

// The library's side: the test suite's full payment, as the client turns it into wire objects.
_Services__Authorize* libraryCall(Eft::Payment const& payment, soap* engine)
{
    ServerClient::EftAuthorizationRequest request(payment);
    ServerClient::RequestAuthenticator authenticator(kSignature, request.getType());
    request.setSendAttempts(1);
    request.setAuthenticationDetails(authenticator.stampAndSign(requestTime()));
    auto* const call = soap_new__Services__Authorize(engine);
    call->request = ServerClient::createGsoapAuthorizationRequest(request, engine);
    return call;
}

// The bare engine's side: the same wire objects with the values the library produces for that
// payment, signature included, filled directly.
_Services__Authorize* bareCall(std::string const& signature, soap* s)
{
    auto* const request = soap_new_AuthorizationEntryPointMessagesRequest__EftRequest(s);
    request->Reference = text(s, "merchant-ref-1");
    auto* const details = soap_new_MessagingEntryPoint__AuthenticationDetails(s);
    details->MerchantSignatureKeyId = value<short>(s, 12);
    details->RequestDateTimeUtc = value<time_t>(s, 1798372800);
    details->RequestType = text(s, "EftRequest");
    details->MerchantStoreId = value(s, 3456);
    details->SignatureType = value(s, MessagingEntryPoint__SignatureType__Hmac256);
    details->Signature = text(s, signature.c_str());
    request->AuthenticationDetails = details;
    request->SendAttempt = value<short>(s, 1);

    auto* const amounts = soap_new_AuthorizationEntryPointMessagesRequest__Amounts(s);
    amounts->Amount = text(s, "123.450000");
    amounts->Cashback = text(s, "5.000000");
    amounts->CharitableDonation = text(s, "1.000000");
    amounts->CurrencyId = value<short>(s, 826);
    amounts->Gratuity = text(s, "2.500000");
    amounts->Surcharge = text(s, "0.750000");
    request->Amounts = amounts;
    request->AuthorizationType = value(s, AuthorizationEntryPointMessages__AuthorizationType__SaleWithCashback);
    request->CaptureModeType = value(s, AuthorizationEntryPointMessages__CaptureModeType__IntegratedCircuitCard);

    auto* const card = soap_new_AuthorizationEntryPointMessagesRequest__CardDetails(s);
    card->CardCollectionId = value(s, 7);
    card->CardSchemeId = value(s, 11);
    card->EncryptedCardData = text(s, "ENCRYPTEDCARDDATA0123456789ABCDEF");
    card->EncryptedCardDataFormatType = value(s, AuthorizationEntryPointMessages__EncryptedCardDataFormatType__Standard);
    card->EncryptionKeyId = text(s, "KEY-0001");
    card->EncryptionType = value(s, AuthorizationEntryPointMessages__EncryptionType__Rsa);
    card->IV = text(s, "IV0123456789");
    card->IssueNo = text(s, "03");
    card->StartMM = text(s, "01");
    card->StartYY = text(s, "22");
    request->CardDetails = card;
    request->CardholderEngagementMethodType =
        value(s, AuthorizationEntryPointMessages__CardholderEngagementMethodType__MailOrder);
    request->CardholderVerificationMethodType =
        value(s, AuthorizationEntryPointMessages__CardholderVerificationMethodType__EncipherPinOnline);
    request->CountryId = value<short>(s, 826);

    auto* const emv = soap_new_AuthorizationEntryPointMessagesRequest__Emv(s);
    emv->Aid = text(s, "A0000000031010");
    emv->Aip = text(s, "1980");
    emv->ApplicationCryptogram = text(s, "1122334455667788");
    emv->ApplicationPanSequenceNumber = text(s, "01");
    emv->Atc = text(s, "0042");
    emv->Auc = text(s, "FF00");
    emv->CardApplicationVersionNumber = text(s, "008C");
    emv->Cid = text(s, "80");
    emv->CryptogramAmount = text(s, "000000001234");
    emv->CryptogramCurrencyCode = value<short>(s, 826);
    emv->CryptogramDate = text(s, "240305");
    emv->CryptogramTransactionType = text(s, "00");
    emv->Cvmr = text(s, "420300");
    emv->EmvTerminalType = text(s, "22");
    emv->Iac = text(s, "F0400088000010000000F040009800");
    emv->Iad = text(s, "06010A03A0A000");
    emv->TerminalApplicationVersionNumber = text(s, "0002");
    emv->Tvr = text(s, "0000008000");
    emv->UnpredictableNumber = text(s, "1A2B3C4D");
    request->Emv = emv;
    request->MerchantDepartmentId = value(s, 17);

    auto* const channel = soap_new_AuthorizationEntryPointMessagesRequest__PaymentChannel(s);
    channel->AcquirerId = value(s, 5);
    channel->CardAcceptorNumber = text(s, "CAN-123");
    auto* const device = soap_new_AuthorizationEntryPointMessagesRequest__Device(s);
    device->Attributes = text(s, "A1");
    device->AttributesUsed = text(s, "A2");
    device->Capabilities = text(s, "E0F8C8");
    device->CapabilitiesUsed = text(s, "E0F8C9");
    device->PoiCapabilities = text(s, "P1");
    device->TerminalType = text(s, "22");
    channel->Device = device;
    channel->PaymentChannelCounter = value(s, 8);
    channel->PaymentChannelId = value(s, 6);
    channel->Stan = value(s, 4711);
    channel->TerminalId = text(s, "TID-77");
    request->PaymentChannel = channel;
    request->ReasonOnlineCode = text(s, "1508");
    request->TransactionDateTimeUtc = 1709647629;
    request->TransactionGuid = cText(s, "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");

    auto* const call = soap_new__Services__Authorize(s);
    call->request = request;
    return call;
}

// The signature the library computes for the fixed request time; the bare side only copies it.
std::string const& librarySignature()
{
    static std::string const signature = [] {
        ServerClient::RequestAuthenticator authenticator(kSignature, "EftRequest");
        return authenticator.stampAndSign(requestTime()).signature;
    }();
    return signature;
}

// Both sides' envelopes for the benchmarks to compare: the ratio only means something when
// they are the same bytes.
std::string envelope(bool library)
{
    ServerClientBlob::ClientProxy proxy("");
    Eft::Payment const payment = EftAuthorizationRequestTestPayments::fullPayment();
    std::ostringstream wire;
    auto* const call = library ? libraryCall(payment, proxy.soap) : bareCall(librarySignature(), proxy.soap);
    bench::writeEnvelope(proxy, &ClientProxy::send_Authorize, call, wire);
    proxy.destroy();
    return wire.str();
}

bool sameEnvelopes(benchmark::State& state)
{
    static bool const same = envelope(true) == envelope(false);
    if (!same)
        state.SkipWithError("the library's envelope and the bare one differ: the ratio would compare different work");
    return same;
}

template <typename MakeCall>
void requestToWireText(benchmark::State& state, MakeCall makeCall)
{
    CapturingLogSink const log(LOG_NONE);
    if (!sameEnvelopes(state))
        return;
    ServerClientBlob::ClientProxy proxy("");
    std::ostringstream wire;
    for (auto _ : state)
    {
        bool const written = bench::writeEnvelope(proxy, &ClientProxy::send_Authorize, makeCall(proxy.soap), wire);
        proxy.destroy();
        if (!written)
        {
            state.SkipWithError("the engine could not write the request");
            break;
        }
    }
    state.counters["wire_bytes"] = static_cast<double>(wire.tellp());
}

void libraryRequest(benchmark::State& state)
{
    Eft::Payment const payment = EftAuthorizationRequestTestPayments::fullPayment();
    requestToWireText(state, [&](soap* engine) { return libraryCall(payment, engine); });
}
BENCHMARK(libraryRequest)->Name("Authorize/request/library")->Unit(benchmark::kMicrosecond);

void bareRequest(benchmark::State& state)
{
    std::string const& signature = librarySignature();
    requestToWireText(state, [&](soap* engine) { return bareCall(signature, engine); });
}
BENCHMARK(bareRequest)->Name("Authorize/request/bare")->Unit(benchmark::kMicrosecond);

std::string approval()
{
    loopback::AuthorizationAnswer answer;
    answer.eftPaymentId = "pay-1";
    answer.stan = 4711;
    answer.terminalId = "TID-77";
    return loopback::authorizeResponseEnvelope(answer);
}

template <typename Convert>
void answerTextToResult(benchmark::State& state, Convert convert)
{
    CapturingLogSink const log(LOG_NONE);
    std::string const answer = approval();
    ServerClientBlob::ClientProxy proxy("");
    for (auto _ : state)
    {
        _Services__AuthorizeResponse response;
        bool const read = bench::readAnswer(proxy, &ClientProxy::recv_Authorize, answer, response) &&
                          response.AuthorizeResult != nullptr && convert(response);
        proxy.destroy();
        if (!read)
        {
            state.SkipWithError("the engine could not read the approval");
            break;
        }
    }
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
}

void libraryAnswer(benchmark::State& state)
{
    answerTextToResult(state, [](_Services__AuthorizeResponse const& response) {
        Eft::AuthorizationResult const result = ServerClient::convertFromGsoapresponse(response);
        benchmark::DoNotOptimize(result.getAuthorizationCode().data());
        return !result.hasError();
    });
}
BENCHMARK(libraryAnswer)->Name("Authorize/answer/library")->Unit(benchmark::kMicrosecond);

void bareAnswer(benchmark::State& state)
{
    answerTextToResult(state, [](_Services__AuthorizeResponse const& response) {
        benchmark::DoNotOptimize(response.AuthorizeResult->AuthCode);
        return true;
    });
}
BENCHMARK(bareAnswer)->Name("Authorize/answer/bare")->Unit(benchmark::kMicrosecond);

// Both sides talk to one gateway that approves every request with the same answer, so neither
// pays for a longer or shorter reply. The gateway's own CPU runs on its thread: read the real
// time, which includes a full TCP connect and verified TLS handshake per call.
struct ApprovingGateway
{
    ApprovingGateway()
    {
        loopback::GatewayReply reply;
        reply.body = approval();
        gateway.setDefaultReply(reply);
    }

    loopback::CertificateWorkspace const workspace;
    loopback::LoopbackGateway gateway;
};

void libraryEndToEnd(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    ApprovingGateway approving;
    RecordingCommunicationsManager manager;
    ServerClient::GsoapAuthorizationServerClient client(manager, approving.gateway.url("/Authorization.svc"));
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
        approving.gateway.clearRequests(); // a long run would otherwise keep every request in memory
    }
}
BENCHMARK(libraryEndToEnd)->Name("Authorize/end_to_end/library")->UseRealTime()->Unit(benchmark::kMicrosecond);

void bareEndToEnd(benchmark::State& state)
{
    CapturingLogSink const log(LOG_NONE);
    ApprovingGateway approving;
    std::string const url = approving.gateway.url("/Authorization.svc");
    ServerClientBlob::ClientProxy proxy(url.c_str());
    // The same engine set-up as the library's (TLS, time-outs, limits), made once.
    ServerClient::setUpGsoapEngine(proxy.soap, url, "bench");
    std::string const& signature = librarySignature();
    for (auto _ : state)
    {
        _Services__AuthorizeResponse response;
        int const code = proxy.Authorize(nullptr, nullptr, bareCall(signature, proxy.soap), response);
        bool const approved = code == SOAP_OK && response.AuthorizeResult != nullptr;
        proxy.destroy();
        if (!approved)
        {
            state.SkipWithError("the gateway did not approve");
            break;
        }
        approving.gateway.clearRequests();
    }
}
BENCHMARK(bareEndToEnd)->Name("Authorize/end_to_end/bare")->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
