// What one transaction summary report costs, the library beside the bare engine doing the very
// same work (see BenchSupport.h): the test suite's transaction of two payments with four
// receipts to choose from, and the gateway's acceptance.

#include "BenchSupport.h"
#include "TestMerchant.h"
#include "TransactionSummaryTestRecords.h"

#include <GsoapTransactionSummaryServerClient.h>
#include <TransactionSummaryGsoapConversions.h>
#include <TransactionSummaryRequest.h>

#include <SummaryGatewayService.h>

#include <ServerClientBlobClientProxy.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace ServerClientBlob;
using bench::cText;
using bench::text;
using bench::value;

// Used by both sides here: libraryCall gives it to the authenticator and bareCall to the
// authentication block, so the two cannot drift apart.
char const kRequestType[] = "TransactionSummaryRequest";

// Builds one receipt in the context s. The order serves as the receipt type as well: receipt(s, 2,
// "A merchant copy") sets GenerationOrder and ReceiptType both to 2, which fits the sample records
// and is no general rule.
ReportingTransactionSummaryMessages__ReceiptDetail* receipt(soap* s, int order, char const* data)
{
    auto* const detail = soap_new_ReportingTransactionSummaryMessages__ReceiptDetail(s);
    detail->GenerationOrder = value(s, order);
    detail->ReceiptData = text(s, data);
    detail->ReceiptType = value(s, order);
    return detail;
}

// Describes the submit operation to registerFloorBenchmarks. Unlike a plain bundle of values it
// holds references into itself, which decides its copying and the order of its members.
class TransactionSummary
{
public:
    static constexpr char const* name = "Submit";
    static constexpr char const* path = "/TransactionSummaryService.svc";
    using Call = _Services__Submit;
    using Response = _Services__SubmitResponse;
    using Client = ServerClient::GsoapTransactionSummaryServerClient;
    static constexpr bench::Send<Call> send = &ClientProxy::send_Submit;
    static constexpr bench::Receive<Response> receive = &ClientProxy::recv_Submit;
    static constexpr bench::Exchange<Call, Response> exchange = &ClientProxy::Submit;

    // A copy's payments_ would still point at the records of the object it was copied from, and
    // would dangle once that one is gone. With copying deleted, no move is generated either.
    TransactionSummary(TransactionSummary const&) = delete; // payments_ refers into records_
    TransactionSummary& operator=(TransactionSummary const&) = delete;
    // Has to be asked for, since declaring a copy constructor suppresses the implicit default one.
    TransactionSummary() = default;

    // The library's side: the host's records as the client turns them into wire objects, the
    // request choosing each payment's receipts.
    Call* libraryCall(soap* engine) const
    {
        // The request gets all the receipts along with the payments and sorts out which belong to
        // which; that choice is part of the library's measured time.
        ServerClient::TransactionSummaryRequest request(records_.summary, payments_, records_.receipts);
        ServerClient::RequestAuthenticator authenticator(TestMerchant::kSignature, kRequestType);
        request.setSendAttempt(1);
        request.setAuthDetails(authenticator.stampAndSign(bench::requestTime()));
        // The conversion returns the complete call, wrapper included, so nothing is allocated
        // here. The attempt and the authentication have to be set before it.
        return ServerClient::createGsoapRequest(request, engine);
    }

    // The bare engine's side: the same wire objects with the values the library produces for
    // those records, signature included, filled directly.
    Call* bareCall(soap* s) const
    {
        // Allocated in s like everything below, and released with that context. The literals
        // mirror sampleRecords() and have to follow any change there.
        auto* const request = soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest(s);
        request->Reference = text(s, "CAR-0001");
        request->AuthenticationDetails = bench::bareAuthentication(s, kRequestType, signature_);
        request->SendAttempt = value<short>(s, 1);
        request->CompletionStatus = value(s, ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus__Complete);
        request->CurrencyId = value(s, 826);
        auto* const electronicReceipt = soap_new_ReportingTransactionSummaryMessages__ElectronicReceipt(s);
        electronicReceipt->ElectronicReceiptSetting =
            value(s, ReportingTransactionSummaryMessages__ElectronicReceiptSetting__EmailAndSms);
        electronicReceipt->EmailAddress = text(s, "card.holder@example.com");
        electronicReceipt->MobileNumber = text(s, "+447700900123");
        request->ElectronicReceipt = electronicReceipt;
        request->PaymentChannelId = value(s, 6);

        // The two payments differ in status, currency, type and number of receipts, so a
        // conversion that mixed them up would give another envelope.
        auto* const first = soap_new_ReportingTransactionSummaryMessages__PaymentSummary(s);
        first->CompletionStatus = value(s, ReportingTransactionSummaryMessages__CompletionStatus__Authorized);
        first->CurrencyId = value(s, 826);
        // Seconds since the epoch: the first payment lies 29 seconds before the transaction date
        // 1709647629 below, the second 24 seconds before it.
        first->PaymentDate = 1709647600;
        first->PaymentId = text(s, "pay-A");
        first->PaymentTypeId = value(s, 1);
        first->ReceiptDetails = soap_new_ReportingTransactionSummaryMessages__ArrayOfReceiptDetail(s);
        // Two receipts here and one for the second payment: three of the four in the records go on
        // the wire, as the library's choice leaves one out.
        first->ReceiptDetails->ReceiptDetail = {receipt(s, 1, "A customer copy"), receipt(s, 2, "A merchant copy")};
        first->TotalAmount = text(s, "25.000000");
        auto* const second = soap_new_ReportingTransactionSummaryMessages__PaymentSummary(s);
        second->CompletionStatus = value(s, ReportingTransactionSummaryMessages__CompletionStatus__Declined);
        second->CurrencyId = value(s, 978);
        second->PaymentDate = 1709647605;
        second->PaymentId = text(s, "pay-B");
        second->PaymentTypeId = value(s, 2);
        second->ReceiptDetails = soap_new_ReportingTransactionSummaryMessages__ArrayOfReceiptDetail(s);
        second->ReceiptDetails->ReceiptDetail = {receipt(s, 1, "B customer copy")};
        second->TotalAmount = text(s, "12.250000");
        request->Payments = soap_new_ReportingTransactionSummaryMessages__ArrayOfPaymentSummary(s);
        // The list's order is the order of the elements in the envelope, so it has to be that of
        // the library's payments.
        request->Payments->PaymentSummary = {first, second};
        // The plain sum of the two amounts, 25.000000 + 12.250000, written with six decimals. It
        // is a literal, so a changed amount has to be carried over by hand.
        request->TotalAmount = text(s, "37.250000");
        request->TransactionDate = 1709647629;
        // Taken from the test records themselves, so this value follows them without an edit.
        request->TransactionId = cText(s, TransactionSummaryTestRecords::kTransactionId);

        auto* const call = soap_new__Services__Submit(s);
        call->request = request;
        return call;
    }

    // The reference and the message are sample texts for the reader to parse; the outcome itself
    // is left at the answer's default.
    static std::string answer()
    {
        loopback::SummaryAnswer answer;
        answer.reference = "TS-4711";
        answer.errorMessage = "Summary stored";
        return loopback::submitResponseEnvelope(answer);
    }

    // Turns the wire response into the library's own and judges that, so conversion is included.
    static bool libraryRead(Response const& response)
    {
        return bench::succeeded(ServerClient::createTransactionSummaryResponse(response));
    }

    // Presence of the result element is enough: the bare side stops where the engine's parsing
    // ends.
    static bool bareRead(Response const& response) { return bench::present(response.SubmitResult); }

    // Hands over the same records as libraryCall, but leaves the stamp and the signature to the
    // client.
    bool hostCall(Client& client) const
    {
        return bench::succeeded(client.submitTransactionSummary(records_.summary, payments_, records_.receipts,
                                                                TestMerchant::kSignature));
    }

private:
    // Has to stay declared before payments_: members are initialized in declaration order, and
    // payments_ is made from it. It is not const because payments_ holds references to non-const
    // payment summaries.
    TransactionSummaryTestRecords::Records records_ = TransactionSummaryTestRecords::sampleRecords();
    // References to the summaries inside records_, not copies; anything that moved those summaries
    // in memory would leave them dangling.
    std::vector<std::reference_wrapper<txn_storage::PaymentSummary>> const payments_ = records_.references();
    std::string const signature_ = bench::signedAtRequestTime(kRequestType).signature;
};

// Runs the registration during static initialization; the value itself is not needed again.
[[maybe_unused]] bool const registered = bench::registerFloorBenchmarks<TransactionSummary>();

} // namespace
