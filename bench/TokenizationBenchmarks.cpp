// What one tokenization costs, the library beside the bare engine doing the very same work (see
// BenchSupport.h): the card of the test suite's full payment, and the gateway's token.

#include "BenchSupport.h"
#include "EftAuthorizationRequestTestPayments.h"
#include "TestMerchant.h"

#include <ConvertFromGsoapTokenizationResponse.h>
#include <CreateGsoapTokenizationRequest.h>
#include <GsoapTokenizationServerClient.h>
#include <TokenizationRequest.h>

#include <TokenizationGatewayService.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <string>

namespace
{
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;
using namespace ServerClientBlob;
using bench::text;
using bench::value;

// Goes into signature_ and into the bare authentication block; it has to equal what
// TokenizationRequest::getType() returns, which libraryCall signs with.
char const kRequestType[] = "TokenizeRequest";

// A good answer needs both no error and a token that is not empty, so an answer without a token
// stops the benchmark. DoNotOptimize on the token's data keeps the compiler from dropping the work
// of producing it.
bool tokenized(ServerClient::TokenizationResponse const& response)
{
    benchmark::DoNotOptimize(response.getMerchantTokenId().data());
    return !response.hasError() && !response.getMerchantTokenId().empty();
}

// Describes the tokenize operation to registerFloorBenchmarks. The payment and the signature are
// members, made once per object; the request and its wire objects are made anew in every call.
class Tokenization
{
public:
    static constexpr char const* name = "Tokenize";
    static constexpr char const* path = "/TokenizationEntryPointService.svc";
    using Call = _Services__Tokenize;
    using Response = _Services__TokenizeResponse;
    using Client = ServerClient::GsoapTokenizationServerClient;
    // The engine's sending half, receiving half and complete exchange of the same operation; Call
    // and Response fix which proxy methods fit.
    static constexpr bench::Send<Call> send = &ClientProxy::send_Tokenize;
    static constexpr bench::Receive<Response> receive = &ClientProxy::recv_Tokenize;
    static constexpr bench::Exchange<Call, Response> exchange = &ClientProxy::Tokenize;

    // The library's side: the payment's card details as the client turns them into wire objects.
    Call* libraryCall(soap* engine) const
    {
        // Only the card details of the payment are used. The dereference relies on fullPayment()
        // having them.
        ServerClient::TokenizationRequest request(*payment_.getCardDetails());
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, request.getType());
        request.setSendAttempts(1);
        // Signing is part of each library call. Both setters have to run before the conversion,
        // which copies nothing that is set later.
        request.setAuthDetails(authenticator.stampAndSign(bench::requestTime()));
        auto* const call = soap_new__Services__Tokenize(engine);
        call->request = ServerClient::createGsoapTokenizationRequest(request, engine);
        return call;
    }

    // The bare engine's side: the same wire objects with the values the library produces for
    // that card, signature included, filled directly.
    Call* bareCall(soap* s) const
    {
        // This object and the ones attached to it live in the context s and go when it is
        // destroyed. The literals repeat the card of fullPayment() and have to follow it when it
        // changes.
        auto* const request = soap_new_TokenizationEntryPoint__TokenizeRequest(s);
        request->AuthenticationDetails = bench::bareAuthentication(s, kRequestType, signature_);
        request->SendAttempt = value<short>(s, 1);
        request->CardCollectionId = value(s, 7);
        request->EncryptedCardData = text(s, "ENCRYPTEDCARDDATA0123456789ABCDEF");
        request->EncryptedCardDataFormatType = value(s, TokenizationEntryPoint__EncryptedCardDataFormatType__Standard);
        request->EncryptionKeyId = text(s, "KEY-0001");
        request->EncryptionType = value(s, TokenizationEntryPoint__EncryptionType__Rsa);
        request->IV = text(s, "IV0123456789");
        // Issue number and start date are texts, so the leading zeros of "03" and "01" reach the
        // wire.
        request->IssueNo = text(s, "03");
        request->StartMM = text(s, "01");
        request->StartYY = text(s, "22");

        auto* const call = soap_new__Services__Tokenize(s);
        call->request = request;
        return call;
    }

    // Only the reference is set here. The token that tokenized() insists on therefore has to come
    // from what TokenizationAnswer and the envelope function supply by themselves.
    static std::string answer()
    {
        loopback::TokenizationAnswer answer;
        answer.base.reference = "GW-REF-1";
        return loopback::tokenizeResponseEnvelope(answer);
    }

    // Converts first and then applies the same test as hostCall, so both accept exactly the same
    // answers.
    static bool libraryRead(Response const& response) { return tokenized(ServerClient::convertFromGsoapresponse(response)); }

    // Checks for the result element alone, without looking at the token, to leave conversion costs
    // out of the bare side.
    static bool bareRead(Response const& response) { return bench::present(response.TokenizeResult); }

    bool hostCall(Client& client) const { return tokenized(client.tokenize(payment_, TestMerchant::kSignature)); }

private:
    // Const, so every call on either side works from the same card.
    Eft::Payment const payment_ = EftAuthorizationRequestTestPayments::fullPayment();
    std::string const signature_ = bench::signedAtRequestTime(kRequestType).signature;
};

// Registration happens while this variable is initialized, before main.
[[maybe_unused]] bool const registered = bench::registerFloorBenchmarks<Tokenization>();

} // namespace
