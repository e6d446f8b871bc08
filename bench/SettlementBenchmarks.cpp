// What one settlement costs, the library beside the bare engine doing the very same work (see
// BenchSupport.h): the test suite's chip payment, authorized online and ready for settlement,
// and the gateway's acceptance.

#include "BareEftWire.h"
#include "BenchSupport.h"
#include "EftSettlementRequestTestPayments.h"
#include "TestMerchant.h"

#include <ConvertToGsoapSettlementRequest.h>
#include <EftSettlementRequest.h>
#include <EftSettlementResponseConversion.h>
#include <GsoapSettlementServerClient.h>

#include <SettlementGatewayService.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <string>

namespace
{
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;
using namespace ServerClientBlob;
using bench::cText;
using bench::text;
using bench::value;

// The bare side uses this name twice, to make signature_ and to fill the authentication block,
// while libraryCall asks request.getType(). The two texts have to agree, or the sides send
// different signatures.
char const kRequestType[] = "SettlementRequest";

// The type handed to registerFloorBenchmarks: its aliases and static members tie the shared
// benchmarks to one operation, and an object of it holds the payment and the signature, built once
// so that no single call pays for building them.
class Settlement
{
public:
    static constexpr char const* name = "Settle";
    static constexpr char const* path = "/SettlementEntryPointService.svc";
    using Call = _Services__Settle;
    using Response = _Services__SettleResponse;
    using Client = ServerClient::GsoapSettlementServerClient;
    // Pointers to the engine's generated proxy methods: send and receive are the two halves of an
    // operation, exchange is both in one call. Their types are bound to Call and Response, so a
    // method of another operation does not compile here.
    static constexpr bench::Send<Call> send = &ClientProxy::send_Settle;
    static constexpr bench::Receive<Response> receive = &ClientProxy::recv_Settle;
    static constexpr bench::Exchange<Call, Response> exchange = &ClientProxy::Settle;

    // The library's side: the payment as the client turns it into wire objects, the request
    // model choosing the cryptogram of the second GENERATE AC.
    Call* libraryCall(soap* engine) const
    {
        // The request model, the signing and the conversion are all repeated on each call and so
        // count as the library's work; bareCall reuses the finished signature_ instead.
        ServerClient::EftSettlementRequest request(payment_);
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, request.getType());
        request.setSendAttempts(1);
        // The stamp comes from bench::requestTime(), which has to be the moment signature_ was
        // made for if both sides are to send the same values. It is set before the conversion
        // below, which sees the request only as it stands then.
        request.setAuthenticationDetails(authenticator.stampAndSign(bench::requestTime()));
        // Allocated in the engine's context, which owns it: the pointer is good until that context
        // is destroyed, and nobody deletes it.
        auto* const call = soap_new__Services__Settle(engine);
        call->request = ServerClient::createGsoapSettlementRequest(request, engine);
        return call;
    }

    // The bare engine's side: the same wire objects with the values the library produces for
    // that payment, signature included, filled directly.
    Call* bareCall(soap* s) const
    {
        // Every object of the tree is allocated in the context s, so one destroy of that context
        // releases them together. A value changed in settlementPayment() has to be changed here
        // too, or the two sides no longer do the same work.
        auto* const request = soap_new_SettlementEntryPoint__SettlementRequest(s);
        request->Reference = text(s, "merchant-ref-1");
        request->AuthenticationDetails = bench::bareAuthentication(s, kRequestType, signature_);
        // The type is spelled out because the literal 1 alone would make value deduce int.
        request->SendAttempt = value<short>(s, 1);

        using namespace bench;
        // The fullPayment helpers fill the object they are given and return it for attaching; the
        // operation's own wire class is chosen by what is passed in.
        request->Amounts = fullPaymentAmounts(soap_new_SettlementEntryPoint__Amounts(s), s);
        request->AuthCode = text(s, "AUTH42");
        request->AuthEntity = value(s, SettlementEntryPoint__AuthEntityType__CardIssuer);
        request->AuthorizationType = value(s, SettlementEntryPoint__AuthorizationType__SaleWithCashback);
        request->AvsHouseNumberResult = value(s, SettlementEntryPoint__AvsResultType__Matched);
        request->AvsPostcodeResult = value(s, SettlementEntryPoint__AvsResultType__PartialMatch);
        request->CaptureModeType = value(s, SettlementEntryPoint__CaptureModeType__IntegratedCircuitCard);

        // The helper fills the texts; the two enumerations are set here because their types belong
        // to this service's namespace.
        auto* const card = fullPaymentCardTexts(soap_new_SettlementEntryPoint__CardDetails(s), s);
        card->EncryptedCardDataFormatType = value(s, SettlementEntryPoint__EncryptedCardDataFormatType__Standard);
        card->EncryptionType = value(s, SettlementEntryPoint__EncryptionType__Rsa);
        request->CardDetails = card;
        request->CardholderEngagementMethodType = value(s, SettlementEntryPoint__CardholderEngagementMethodType__MailOrder);
        request->CardholderVerificationMethodType =
            value(s, SettlementEntryPoint__CardholderVerificationMethodType__EncipherPinOnline);
        request->CountryId = value<short>(s, 826);
        request->CscResult = value(s, SettlementEntryPoint__CscResultType__NotMatched);
        request->EftPaymentId = text(s, "eft-pay-9");

        // The second GENERATE AC's cryptogram: the card produced one after going online.
        auto* const emv = fullPaymentEmvTexts(soap_new_SettlementEntryPoint__Emv(s), s);
        // These six are set after the helper has run, so they stand even where it filled the same
        // member. They have to be the values the library's request model picks for the second
        // GENERATE AC.
        emv->ApplicationCryptogram = text(s, "8877665544332211");
        emv->Cid = text(s, "40");
        emv->Iad = text(s, "06010A03A0A001");
        emv->Isr = text(s, "0000000000");
        emv->Tsi = text(s, "E801");
        emv->Tvr = text(s, "0000008001");
        request->Emv = emv;
        request->MerchantDepartmentId = value(s, 17);

        auto* const channel = fullPaymentChannel(soap_new_SettlementEntryPoint__PaymentChannel(s),
                                                 soap_new_SettlementEntryPoint__Device(s), s);
        // Assigned directly, without value(): these two members hold their number in the object
        // itself.
        channel->PaymentChannelCounter = 8;
        channel->PaymentChannelId = 6;
        request->PaymentChannel = channel;
        request->ReasonOnlineCode = text(s, "1508");
        request->ResponseCode = text(s, "00");
        request->SchemeReferenceData = text(s, "SRD-1");
        request->Settle = value(s, true);
        // Seconds since the epoch, here 2024-03-05 14:07:09 UTC.
        request->TransactionDateTimeUtc = 1709647629;
        request->TransactionGuid = cText(s, "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");

        auto* const call = soap_new__Services__Settle(s);
        call->request = request;
        return call;
    }

    // The text both read functions are measured on. An acceptance may carry a message, so
    // "Settled" in errorMessage does not make it a failure.
    static std::string answer()
    {
        loopback::SettlementAnswer answer;
        answer.errorMessage = "Settled";
        return loopback::settleResponseEnvelope(answer);
    }

    // Includes the conversion into the library's response type, which is the part bareRead does
    // without.
    static bool libraryRead(Response const& response)
    {
        return bench::succeeded(ServerClient::convertFromGsoapresponse(response));
    }

    // Looks only at whether the engine delivered a result element, so the bare side's cost stays
    // that of the parsing.
    static bool bareRead(Response const& response) { return bench::present(response.SettleResult); }

    // The whole path as a host uses it: the client gets the payment and the signature key and does
    // the building, sending and reading itself.
    bool hostCall(Client& client) const { return bench::succeeded(client.settle(payment_, TestMerchant::kSignature)); }

private:
    // Const and shared by all calls of this object, so each call starts from the same payment.
    Eft::Payment const payment_ = EftSettlementRequestTestPayments::settlementPayment();
    std::string const signature_ = bench::signedAtRequestTime(kRequestType).signature;
};

// Initializing this variable registers the benchmarks before main runs. Nothing reads it
// afterwards, hence maybe_unused.
[[maybe_unused]] bool const registered = bench::registerFloorBenchmarks<Settlement>();

} // namespace
