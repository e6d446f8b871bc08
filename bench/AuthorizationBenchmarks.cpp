// What one authorization costs, the library beside the bare engine doing the very same work
// (see BenchSupport.h): the test suite's full payment, and the gateway's approval.

#include "BareEftWire.h"
#include "BenchSupport.h"
#include "EftAuthorizationRequestTestPayments.h"
#include "TestMerchant.h"

#include <EftAuthorizationRequest.h>
#include <EftAuthorizationRequestConversionFunctions.h>
#include <EftAuthorizationResponseConversionFunctions.h>
#include <GsoapAuthorizationServerClient.h>

#include <AuthorizationGatewayService.h>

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

// The library takes its type from request.getType(), while the bare side writes and signs this
// text. If the two differed, sameEnvelopes would stop the request and end to end pairs with an
// error.
char const kRequestType[] = "EftRequest";

// The timing templates construct this before their loops, so preparing the payment and the bare
// side's signature stays out of the measured time, and both sides work from one object.
class Authorization
{
public:
    static constexpr char const* name = "Authorize";
    static constexpr char const* path = "/Authorization.svc";
    using Call = _Services__Authorize;
    using Response = _Services__AuthorizeResponse;
    using Client = ServerClient::GsoapAuthorizationServerClient;
    // The declared pointer types also select the overload: the one taking an endpoint and an
    // action before the call. The templates pass null for both.
    static constexpr bench::Send<Call> send = &ClientProxy::send_Authorize;
    static constexpr bench::Receive<Response> receive = &ClientProxy::recv_Authorize;
    static constexpr bench::Exchange<Call, Response> exchange = &ClientProxy::Authorize;

    // The library's side: the payment as the client turns it into wire objects.
    Call* libraryCall(soap* engine) const
    {
        // The request model is rebuilt from payment_ on every call, so its cost is part of the
        // library's figure.
        ServerClient::EftAuthorizationRequest request(payment_);
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, request.getType());
        // Matches the SendAttempt of 1 in bareCall; another number here would make the envelopes
        // differ.
        request.setSendAttempts(1);
        // The fixed time makes the signature equal signature_. With the current time the stamp and
        // signature would change per call and the envelopes could not match.
        request.setAuthenticationDetails(authenticator.stampAndSign(bench::requestTime()));
        // The engine owns this object, so the caller must finish writing it before proxy.destroy()
        // releases it.
        auto* const call = soap_new__Services__Authorize(engine);
        call->request = ServerClient::createGsoapAuthorizationRequest(request, engine);
        return call;
    }

    // The bare engine's side: the same wire objects with the values the library produces for
    // that payment, signature included, filled directly.
    Call* bareCall(soap* s) const
    {
        // Everything below is allocated in the engine's context and is freed by the caller's
        // proxy.destroy(), so nothing is deleted here.
        auto* const request = soap_new_AuthorizationEntryPointMessagesRequest__EftRequest(s);
        request->Reference = text(s, "merchant-ref-1");
        // The signature is copied, not computed, so the cost of signing falls on the library's
        // side alone.
        request->AuthenticationDetails = bench::bareAuthentication(s, kRequestType, signature_);
        // The explicit short is needed: value(s, 1) would deduce int and return an int pointer,
        // which does not convert to a short pointer.
        request->SendAttempt = value<short>(s, 1);

        using namespace bench;
        request->Amounts = fullPaymentAmounts(soap_new_AuthorizationEntryPointMessagesRequest__Amounts(s), s);
        request->AuthorizationType = value(s, AuthorizationEntryPointMessages__AuthorizationType__SaleWithCashback);
        request->CaptureModeType = value(s, AuthorizationEntryPointMessages__CaptureModeType__IntegratedCircuitCard);

        auto* const card = fullPaymentCardTexts(soap_new_AuthorizationEntryPointMessagesRequest__CardDetails(s), s);
        card->EncryptedCardDataFormatType = value(s, AuthorizationEntryPointMessages__EncryptedCardDataFormatType__Standard);
        card->EncryptionType = value(s, AuthorizationEntryPointMessages__EncryptionType__Rsa);
        request->CardDetails = card;
        request->CardholderEngagementMethodType =
            value(s, AuthorizationEntryPointMessages__CardholderEngagementMethodType__MailOrder);
        request->CardholderVerificationMethodType =
            value(s, AuthorizationEntryPointMessages__CardholderVerificationMethodType__EncipherPinOnline);
        request->CountryId = value<short>(s, 826);

        // The first GENERATE AC's cryptogram, which the issuer is asked to authorize.
        auto* const emv = fullPaymentEmvTexts(soap_new_AuthorizationEntryPointMessagesRequest__Emv(s), s);
        // These five texts complete the record, since fullPaymentEmvTexts leaves them unset.
        emv->ApplicationCryptogram = text(s, "1122334455667788");
        emv->CardApplicationVersionNumber = text(s, "008C");
        emv->Cid = text(s, "80");
        emv->Iad = text(s, "06010A03A0A000");
        emv->Tvr = text(s, "0000008000");
        request->Emv = emv;
        request->MerchantDepartmentId = value(s, 17);

        // The helper attaches the device to the channel, so the device needs no assignment of its
        // own here.
        auto* const channel = fullPaymentChannel(soap_new_AuthorizationEntryPointMessagesRequest__PaymentChannel(s),
                                                 soap_new_AuthorizationEntryPointMessagesRequest__Device(s), s);
        channel->PaymentChannelCounter = value(s, 8);
        channel->PaymentChannelId = value(s, 6);
        request->PaymentChannel = channel;
        request->ReasonOnlineCode = text(s, "1508");
        // This member is held by value, so it needs no slot from value(), unlike the pointer
        // members around it.
        request->TransactionDateTimeUtc = 1709647629;
        request->TransactionGuid = cText(s, "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");

        auto* const call = soap_new__Services__Authorize(s);
        call->request = request;
        return call;
    }

    // Both sides read this same text, and the gateway replies with it. Its stan and terminalId
    // repeat the 4711 and TID-77 of the request.
    static std::string answer()
    {
        loopback::AuthorizationAnswer answer;
        answer.eftPaymentId = "pay-1";
        answer.stan = 4711;
        answer.terminalId = "TID-77";
        return loopback::authorizeResponseEnvelope(answer);
    }

    static bool libraryRead(Response const& response)
    {
        // The conversion runs inside the timed call; a result with an error returns false, which
        // marks the call as failed.
        return bench::succeeded(ServerClient::convertFromGsoapresponse(response));
    }

    // Checks only that the element was read, so the bare side's time holds no conversion.
    static bool bareRead(Response const& response) { return bench::present(response.AuthorizeResult); }

    bool hostCall(Client& client) const
    {
        // Starts from the payment and takes no request time, unlike libraryCall, which pins one.
        return bench::succeeded(client.authorize(payment_, TestMerchant::kSignature));
    }

private:
    Eft::Payment const payment_ = EftAuthorizationRequestTestPayments::fullPayment();
    // Valid only together with kRequestType and requestTime(), whose seconds bareAuthentication
    // writes beside it.
    std::string const signature_ = bench::signedAtRequestTime(kRequestType).signature;
};

// Nothing reads this variable; its initializer registers the four pairs before main runs the
// benchmarks.
[[maybe_unused]] bool const registered = bench::registerFloorBenchmarks<Authorization>();

} // namespace
