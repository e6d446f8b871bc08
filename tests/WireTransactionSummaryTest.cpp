// Wire form of the Submit call: the transaction summary request with its payments, receipts
// and electronic-receipt choice as the summary service receives it, and answers in the shapes
// a data-contract SOAP service sends. Messages go through the client proxy's own Submit
// operation over streams and are checked with pugixml by namespace URI and local name.

#include "WireTestSupport.h"

#include "ServerClientBlobH.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace ServerClientBlob;
using namespace WireTest;

namespace
{
using Request = ReportingTransactionSummaryMessages__TransactionSummaryRequest;
using Payment = ReportingTransactionSummaryMessages__PaymentSummary;
using Receipt = ReportingTransactionSummaryMessages__ReceiptDetail;

// "{namespace}local" of the summary area, or of another area given as "Prefix:local".
std::string summaryName(soap const* engine, std::string const& name)
{
    // A colon marks a name that already carries its area, so "MessagingEntryPoint:SendAttempt" is
    // expanded as it stands, while a bare "Payments" gets the summary area. This lets one expected
    // list mix inherited members with the request's own.
    return name.find(':') != std::string::npos ? expanded(engine, name)
                                                 : expanded(engine, "ReportingTransactionSummaryMessages", name);
}

// The order of the names is kept, because the results are compared as whole vectors with the
// children found in the message. A misplaced, missing or extra element therefore fails the
// comparison.
std::vector<std::string> summaryNames(soap const* engine, std::vector<std::string> const& names)
{
    std::vector<std::string> result;
    for (auto const& name : names)
        result.push_back(summaryName(engine, name));
    return result;
}

// Enough of an answer for tests that look at the sent message: the exchange must still end with
// SOAP_OK, and the answer is read as part of it.
std::string const kOkAnswer = "<SubmitResponse xmlns=\"@S@\"><SubmitResult/></SubmitResponse>";

// The request has to be created in the context of the same exchange or in one that outlives the
// call. Tests about reading pass their own answer body; the others rely on the default.
int submit(StreamExchange& exchange, Request* request, _Services__SubmitResponse& answer,
           std::string const& answerBody = kOkAnswer)
{
    return callOperation(exchange, &ClientProxy::Submit, request, answer, answerBody);
}

// Submits the request and returns its "Services:request" element from the sent envelope.
pugi::xml_node sentRequest(StreamExchange& exchange, Request* request, pugi::xml_document& doc)
{
    // The returned node is a handle into doc, so the caller supplies the document and must keep it
    // alive while using the node. The checks are EXPECT ones because the fatal ASSERT macros
    // cannot be used in a function that returns a value; callers see a failure as an empty node.
    _Services__SubmitResponse answer;
    EXPECT_EQ(submit(exchange, request, answer), SOAP_OK);
    EXPECT_TRUE(doc.load_string(exchange.sent().c_str()));
    return pathByLocalNames(doc, {"Body", "Submit", "request"});
}

// Sets the date alone and leaves the optional members as null pointers, which are omitted from the
// message. The object belongs to the engine and is not deleted by the test.
Payment* payment(soap* engine, time_t date)
{
    auto* const p = soap_new_ReportingTransactionSummaryMessages__PaymentSummary(engine);
    p->PaymentDate = date;
    return p;
}
} // namespace

// The members inherited from the MessagingEntryPoint area come first, then the request's own in
// alphabetical order. The cases fill members in other orders or leave gaps, to show that the
// sequence on the wire does not depend on how the object was filled.
TEST(WireTransactionSummary, RequestWritesItsMembersInWireOrder)
{
    // The fill function receives the engine because optional members are pointers whose values
    // must be allocated there. The children are given in the short form that summaryNames expands.
    struct RequestCase
    {
        char const* what;
        std::function<void(Request&, soap*)> fill;
        std::vector<std::string> children;
    };
    std::vector<RequestCase> const cases = {
        {"nothing set: the required date and a nil id", [](Request&, soap*) {},
         {"TransactionDate", "TransactionId"}},
        {"details, attempt, status, one payment and an id",
         [](Request& r, soap* engine) {
             // An empty object is enough here, since the test checks that the element is present
             // and where it stands, not what it contains.
             r.AuthenticationDetails = soap_new_MessagingEntryPoint__AuthenticationDetails(engine);
             // The member points to a short, so the type is named explicitly; the literal alone
             // would be deduced as int and give a pointer of the wrong type.
             r.SendAttempt = engineValue<short>(engine, 3);
             r.CompletionStatus =
                 engineValue(engine, ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus__Complete);
             r.Payments = soap_new_ReportingTransactionSummaryMessages__ArrayOfPaymentSummary(engine);
             r.Payments->PaymentSummary.push_back(payment(engine, 0));
             // TransactionId is a plain C string, unlike the text members filled with engineText.
             // The copy is made in engine memory so that it lives as long as the request.
             r.TransactionId = soap_strdup(engine, "tx-1");
         },
         {"MessagingEntryPoint:AuthenticationDetails", "MessagingEntryPoint:SendAttempt", "CompletionStatus",
          "Payments", "TransactionDate", "TransactionId"}},
        {"every member",
         [](Request& r, soap* engine) {
             r.Reference = engineText(engine, "ref");
             r.AuthenticationDetails = soap_new_MessagingEntryPoint__AuthenticationDetails(engine);
             r.SendAttempt = engineValue<short>(engine, 1);
             r.CompletionStatus = engineValue(
                 engine, ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus__InProgress);
             r.CurrencyId = engineValue(engine, 826);
             r.ElectronicReceipt = soap_new_ReportingTransactionSummaryMessages__ElectronicReceipt(engine);
             r.PaymentChannelId = engineValue(engine, 44);
             r.Payments = soap_new_ReportingTransactionSummaryMessages__ArrayOfPaymentSummary(engine);
             r.TotalAmount = engineText(engine, "9.990000");
             // These seconds are 2024-03-05T14:07:09Z, the same moment that the later tests expect
             // as text or read from text.
             r.TransactionDate = 1709647629;
             r.TransactionId = soap_strdup(engine, "tx-2");
         },
         {"MessagingEntryPoint:Reference", "MessagingEntryPoint:AuthenticationDetails",
          "MessagingEntryPoint:SendAttempt", "CompletionStatus", "CurrencyId", "ElectronicReceipt",
          "PaymentChannelId", "Payments", "TotalAmount", "TransactionDate", "TransactionId"}},
    };
    for (auto const& c : cases)
    {
        // A new exchange for each case keeps the sent text and the engine's state of one case out
        // of the next.
        StreamExchange exchange;
        soap* const engine = exchange.context();
        auto* const request = soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest(engine);
        c.fill(*request, engine);
        pugi::xml_document doc;
        auto const element = sentRequest(exchange, request, doc);
        ASSERT_TRUE(element) << c.what;
        // The operation declares its request as a base type, so xsi:type is what tells the
        // receiver that a TransactionSummaryRequest follows. Without it the derived members could
        // not be expected to be understood.
        EXPECT_EQ(expandedXsiType(element), summaryName(engine, "TransactionSummaryRequest")) << c.what;
        EXPECT_EQ(expandedChildNames(element), summaryNames(engine, c.children)) << c.what;
    }
}

// The request is sent exactly as the engine creates it. Optional members can be left out, but
// these two have to appear, and each shows its missing value differently: the date as a default
// moment, the id as nil.
TEST(WireTransactionSummary, RequiredMembersAreWrittenEvenWhenEmpty)
{
    StreamExchange exchange;
    soap* const engine = exchange.context();
    pugi::xml_document doc;
    auto const element =
        sentRequest(exchange, soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest(engine), doc);

    // The date is a plain time_t with no unset state, so its default of 0 goes out as the first
    // second of 1970.
    EXPECT_STREQ(childNamed(element, summaryName(engine, "TransactionDate")).child_value(), "1970-01-01T00:00:00Z");
    // A null id is sent as nil, not as an empty id.
    auto const id = childNamed(element, summaryName(engine, "TransactionId"));
    // The element must exist before its attribute and content are judged, because an absent node
    // would also have no first child and would pass the emptiness check below.
    ASSERT_TRUE(id);
    EXPECT_EQ(xsiAttribute(id, "nil"), "true");
    EXPECT_TRUE(id.first_child().empty());
    // Nil is reserved for that one member: nothing else in the message carries it.
    EXPECT_EQ(nilElementCount(doc.document_element()), 1u);
}

// Builds one fully filled payment with receipts and one bare payment, with null entries between
// items at both levels. The written lists are then compared with the non-null entries, and the
// filled items member by member.
TEST(WireTransactionSummary, PaymentsAndReceiptsAreWrittenAsListsOfTheirItems)
{
    StreamExchange exchange;
    soap* const engine = exchange.context();
    auto* const request = soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest(engine);
    request->ElectronicReceipt = soap_new_ReportingTransactionSummaryMessages__ElectronicReceipt(engine);
    request->ElectronicReceipt->ElectronicReceiptSetting = engineValue(
        engine, ReportingTransactionSummaryMessages__ElectronicReceiptSetting__NoElectronicReceipt);
    request->Payments = soap_new_ReportingTransactionSummaryMessages__ArrayOfPaymentSummary(engine);
    auto* const full = payment(engine, 1709647629);
    full->CompletionStatus = engineValue(engine, ReportingTransactionSummaryMessages__CompletionStatus__Canceled);
    full->CurrencyId = engineValue(engine, 978);
    full->PaymentId = engineText(engine, "pay-1");
    full->PaymentTypeId = engineValue(engine, 2);
    full->ReceiptDetails = soap_new_ReportingTransactionSummaryMessages__ArrayOfReceiptDetail(engine);
    auto* const receipt = soap_new_ReportingTransactionSummaryMessages__ReceiptDetail(engine);
    receipt->GenerationOrder = engineValue(engine, 1);
    // The markup characters force the engine to escape the text. The check at the end reads it
    // back through pugixml, so it passes only if the escaping restores exactly this string.
    receipt->ReceiptData = engineText(engine, "<receipt & text>");
    receipt->ReceiptType = engineValue(engine, 3);
    // The same receipt object stands on both sides of the null. Three entries with one null must
    // give two ReceiptDetail elements, even though both come from one object.
    full->ReceiptDetails->ReceiptDetail = {receipt, nullptr, receipt};
    full->TotalAmount = engineText(engine, "12.500000");
    // A null item in the middle is skipped without ending the list.
    request->Payments->PaymentSummary = {full, nullptr, payment(engine, 0)};

    pugi::xml_document doc;
    auto const element = sentRequest(exchange, request, doc);
    auto const receiptChoice = childNamed(element, summaryName(engine, "ElectronicReceipt"));
    EXPECT_EQ(expandedChildNames(receiptChoice), summaryNames(engine, {"ElectronicReceiptSetting"}));
    EXPECT_STREQ(receiptChoice.first_child().child_value(), "NoElectronicReceipt");
    // Here the object has exactly the type its member declares, so no xsi:type is expected. The
    // same holds for the payments list and its items below; the request element differs because it
    // is declared as a base type.
    EXPECT_EQ(expandedXsiType(receiptChoice), "");

    auto const payments = childNamed(element, summaryName(engine, "Payments"));
    // Three entries went in and one was null, so two elements remain. Comparing the complete child
    // list also shows that the null left no nil placeholder behind.
    EXPECT_EQ(expandedChildNames(payments), summaryNames(engine, {"PaymentSummary", "PaymentSummary"}));
    EXPECT_EQ(expandedXsiType(payments), "");
    auto const items = childrenNamed(payments, summaryName(engine, "PaymentSummary"));
    // The fatal check guards the indexing of items[0] and items[1] that follows.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(expandedXsiType(items[0]), "");
    EXPECT_EQ(expandedChildNames(items[0]),
              summaryNames(engine, {"CompletionStatus", "CurrencyId", "PaymentDate", "PaymentId", "PaymentTypeId",
                                     "ReceiptDetails", "TotalAmount"}));
    EXPECT_STREQ(childNamed(items[0], summaryName(engine, "CompletionStatus")).child_value(), "Canceled");
    EXPECT_STREQ(childNamed(items[0], summaryName(engine, "PaymentDate")).child_value(), "2024-03-05T14:07:09Z");
    // A payment without values still carries its required date.
    EXPECT_EQ(expandedChildNames(items[1]), summaryNames(engine, {"PaymentDate"}));
    EXPECT_STREQ(childNamed(items[1], summaryName(engine, "PaymentDate")).child_value(), "1970-01-01T00:00:00Z");

    // The receipts repeat the list rule one level deeper: a wrapper element named after the
    // member, holding one element for each non-null entry.
    auto const receipts = childNamed(items[0], summaryName(engine, "ReceiptDetails"));
    EXPECT_EQ(expandedChildNames(receipts), summaryNames(engine, {"ReceiptDetail", "ReceiptDetail"}));
    auto const firstReceipt = childNamed(receipts, summaryName(engine, "ReceiptDetail"));
    EXPECT_EQ(expandedChildNames(firstReceipt),
              summaryNames(engine, {"GenerationOrder", "ReceiptData", "ReceiptType"}));
    EXPECT_STREQ(childNamed(firstReceipt, summaryName(engine, "ReceiptData")).child_value(), "<receipt & text>");
}

// Two states must stay distinguishable for the receiver: a null pointer means that no list was
// given, and an allocated array without items means a list with nothing in it.
TEST(WireTransactionSummary, AnEmptyListIsAnEmptyElementAndANullListNone)
{
    for (bool const withList : {false, true})
    {
        StreamExchange exchange;
        soap* const engine = exchange.context();
        auto* const request = soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest(engine);
        if (withList)
            request->Payments = soap_new_ReportingTransactionSummaryMessages__ArrayOfPaymentSummary(engine);
        pugi::xml_document doc;
        auto const payments = childrenNamed(sentRequest(exchange, request, doc), summaryName(engine, "Payments"));
        // A fatal check, because front() below must not be called on an empty vector.
        ASSERT_EQ(payments.size(), withList ? 1u : 0u);
        if (withList)
        {
            EXPECT_TRUE(payments.front().first_child().empty());
        }
    }
}

// Two enumerations share member names but not numbers, so a status must be converted by name when
// it moves between a request and a payment. Canceled is 3 for the request but 4 for a payment, and
// copying the 3 would turn it into Void.
TEST(WireTransactionSummary, CompletionStatusMeansDifferentNumbersInRequestAndPayment)
{
    // No message is exchanged in this test; the exchange merely supplies the engine that the
    // generated conversion functions need.
    StreamExchange exchange;
    soap* const engine = exchange.context();
    struct StatusCase
    {
        int value;
        char const* transaction; // the request's status
        char const* payment;     // a payment's status
    };
    // The last row has a number that neither table names. The writers then fall back to the
    // digits, so 9 becomes "9" instead of an error or an empty text.
    StatusCase const cases[] = {{0, "NotSet", "NotSet"},   {1, "InProgress", "Authorized"},
                                {2, "Complete", "Declined"}, {3, "Canceled", "Void"},
                                {4, "Abandon", "Canceled"},  {9, "9", "9"}};
    for (auto const& c : cases)
    {
        EXPECT_STREQ(soap_ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus2s(
                         engine,
                         static_cast<ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus>(c.value)),
                     c.transaction);
        EXPECT_STREQ(soap_ReportingTransactionSummaryMessages__CompletionStatus2s(
                         engine, static_cast<ReportingTransactionSummaryMessages__CompletionStatus>(c.value)),
                     c.payment);
    }
    // The position in this array is the number of the setting, so inserting or reordering an entry
    // changes what is checked.
    char const* const settings[] = {"NoElectronicReceipt", "Email", "Sms", "EmailAndSms"};
    for (int v = 0; v < 4; ++v)
        EXPECT_STREQ(soap_ReportingTransactionSummaryMessages__ElectronicReceiptSetting2s(
                         engine, static_cast<ReportingTransactionSummaryMessages__ElectronicReceiptSetting>(v)),
                     settings[v]);

    // Holds the expected return code and the resulting number for both enumerations, given one
    // text. A value of -1 stands for a variable that the reader left untouched.
    struct ReadCase
    {
        char const* text;
        int transactionCode, transactionValue;
        int paymentCode, paymentValue;
    };
    // The generated readers take only the numbers of their tables, in every mode.
    ReadCase const reads[] = {{"Canceled", SOAP_OK, 3, SOAP_OK, 4},
                              {"Abandon", SOAP_OK, 4, SOAP_TYPE, -1},
                              {"Void", SOAP_TYPE, -1, SOAP_OK, 3},
                              {"canceled", SOAP_TYPE, -1, SOAP_TYPE, -1},
                              {"4", SOAP_OK, 4, SOAP_OK, 4},
                              {"9", SOAP_TYPE, -1, SOAP_TYPE, -1}};
    for (auto const& c : reads)
    {
        // Starts at -1, which neither table contains, so a refused text can be seen to have left
        // the variable alone.
        auto transaction = static_cast<ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus>(-1);
        // The engine keeps its last error, so it is cleared before each conversion; a refusal of
        // the previous text must not influence this result.
        engine->error = SOAP_OK;
        EXPECT_EQ(soap_s2ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus(engine, c.text,
                                                                                                 &transaction),
                  c.transactionCode)
            << c.text;
        EXPECT_EQ(static_cast<int>(transaction), c.transactionValue) << c.text;
        auto paymentStatus = static_cast<ReportingTransactionSummaryMessages__CompletionStatus>(-1);
        engine->error = SOAP_OK;
        EXPECT_EQ(soap_s2ReportingTransactionSummaryMessages__CompletionStatus(engine, c.text, &paymentStatus),
                  c.paymentCode)
            << c.text;
        EXPECT_EQ(static_cast<int>(paymentStatus), c.paymentValue) << c.text;
    }
}

// Reads a handwritten request, checks the objects, then sends the same objects through the proxy.
// Reading keeps a nil item as a null entry, while writing drops it, so three receipt entries
// become two elements.
TEST(WireTransactionSummary, RequestReadsBackWithNilItemsKeptInPlace)
{
    BodyReader reader;
    // The message is deliberately untidy: the id comes before the other members, an unknown
    // element stands between receipts, and one receipt is nil. The date has an offset, so
    // 15:07:09+01:00 must arrive as 14:07:09 UTC, which is 1709647629.
    std::string const body = withNamespaces(
        "<Submit xmlns=\"@S@\"><request xmlns:r=\"@R@\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "i:type=\"r:TransactionSummaryRequest\"><r:TransactionId>tx-9</r:TransactionId>"
        "<r:CompletionStatus>Canceled</r:CompletionStatus><r:Payments><r:PaymentSummary>"
        "<r:CompletionStatus>Canceled</r:CompletionStatus><r:ReceiptDetails>"
        "<r:ReceiptDetail><r:ReceiptType>1</r:ReceiptType></r:ReceiptDetail><r:ReceiptDetail i:nil=\"true\"/>"
        "<r:Unexpected/><r:ReceiptDetail><r:ReceiptType>3</r:ReceiptType></r:ReceiptDetail>"
        "</r:ReceiptDetails></r:PaymentSummary></r:Payments>"
        "<r:TransactionDate>2024-03-05T15:07:09+01:00</r:TransactionDate></request></Submit>",
        reader.context());
    auto* const call = reader.read<_Services__Submit>(dataContractEnvelope(body), [](soap* engine) {
        return soap_get__Services__Submit(engine, nullptr, "Services:Submit", nullptr);
    });
    ASSERT_NE(call, nullptr) << reader.error();
    // The call holds its request through a base pointer. The cast succeeds only if the reader
    // followed i:type and created the derived object.
    auto* const r = dynamic_cast<Request*>(call->request);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->TransactionId, nullptr);
    EXPECT_STREQ(r->TransactionId, "tx-9");
    EXPECT_EQ(optionalOf(r->CompletionStatus),
              ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus__Canceled);
    EXPECT_EQ(r->TransactionDate, 1709647629);
    ASSERT_TRUE(r->Payments);
    ASSERT_EQ(r->Payments->PaymentSummary.size(), 1u);
    Payment* const p = r->Payments->PaymentSummary.front();
    ASSERT_NE(p, nullptr);
    // The text "Canceled" appears in both places of the message, and each member must be read with
    // its own table: 3 for the request above, 4 here.
    EXPECT_EQ(optionalOf(p->CompletionStatus), ReportingTransactionSummaryMessages__CompletionStatus__Canceled);
    ASSERT_TRUE(p->ReceiptDetails);
    auto const& receipts = p->ReceiptDetails->ReceiptDetail;
    // Two filled receipts and the nil one make three entries. The unknown element adds none, and
    // the nil one keeps its place, so the second filled receipt is at index 2 and not 1.
    ASSERT_EQ(receipts.size(), 3u);
    // Both pointers are checked fatally before they are dereferenced below.
    ASSERT_TRUE(receipts[0] && receipts[2]);
    EXPECT_EQ(receipts[1], nullptr);
    EXPECT_EQ(optionalOf(receipts[0]->ReceiptType), 1);
    EXPECT_EQ(optionalOf(receipts[2]->ReceiptType), 3);

    // Written again, the nil item is left out.
    StreamExchange exchange;
    // A second engine writes objects that belong to the reader's engine, so the reader has to stay
    // alive until this message has been sent.
    soap* const engine = exchange.context();
    pugi::xml_document doc;
    auto const element = sentRequest(exchange, r, doc);
    auto const writtenPayment =
        childNamed(childNamed(element, summaryName(engine, "Payments")), summaryName(engine, "PaymentSummary"));
    auto const written = childNamed(writtenPayment, summaryName(engine, "ReceiptDetails"));
    EXPECT_EQ(childrenNamed(written, summaryName(engine, "ReceiptDetail")).size(), 2u);
}

// Each body is read twice, leniently and strictly. Lenient reading accepts them all; strict
// reading reports SOAP_OCCURS when a required element is missing, whether in the request or in a
// nested payment.
TEST(WireTransactionSummary, StrictReadingInsistsOnTheRequiredMembers)
{
    // The code applies to strict mode alone, since the lenient result is SOAP_OK in every case.
    struct StrictCase
    {
        char const* what;
        char const* children;
        int strict;
    };
    // The first two cases mark the boundary: a nil id satisfies the requirement because its
    // element is there, whereas leaving the element out does not.
    StrictCase const cases[] = {
        {"date and nil id", "<r:TransactionDate>2024-03-05T14:07:09Z</r:TransactionDate>"
                            "<r:TransactionId i:nil=\"true\"/>", SOAP_OK},
        {"no id", "<r:TransactionDate>2024-03-05T14:07:09Z</r:TransactionDate>", SOAP_OCCURS},
        {"no date", "<r:TransactionId>t</r:TransactionId>", SOAP_OCCURS},
        {"payment without its date",
         "<r:Payments><r:PaymentSummary/></r:Payments><r:TransactionDate>2024-03-05T14:07:09Z</r:TransactionDate>"
         "<r:TransactionId>t</r:TransactionId>", SOAP_OCCURS},
    };
    for (auto const& c : cases)
        for (int const mode : {0, SOAP_XML_STRICT})
        {
            // A new reader for each run prevents an error or a mode from carrying over into the
            // next one.
            BodyReader reader;
            // The mode has to be set before the read, because it governs how the engine treats
            // missing elements while parsing.
            soap_set_imode(reader.context(), mode);
            std::string const body = withNamespaces(
                std::string("<Submit xmlns=\"@S@\"><request xmlns:r=\"@R@\" xmlns:i=\"") + kXsiNamespace +
                    "\" i:type=\"r:TransactionSummaryRequest\">" + c.children + "</request></Submit>",
                reader.context());
            auto const* const call = reader.read<_Services__Submit>(dataContractEnvelope(body), [](soap* engine) {
                return soap_get__Services__Submit(engine, nullptr, "Services:Submit", nullptr);
            });
            // A null result means that reading failed, and the reader's error then says why;
            // otherwise the outcome counts as SOAP_OK. Both modes can thus be compared with a
            // single code.
            EXPECT_EQ(call ? SOAP_OK : reader.error(), mode ? c.strict : SOAP_OK)
                << c.what << (mode ? " (strict)" : "");
        }
}

// Sends a default request and feeds back differently shaped answers. Order, prefixes, an explicit
// type and unknown children must not matter, and a nil result must be told apart from an empty
// one.
TEST(WireTransactionSummary, AnswersAreReadInTheFormsOfADataContractService)
{
    // The optional members separate an absent element from an empty or zero one: nullopt means
    // that it was not sent, while "" and 0 are values that were.
    struct AnswerCase
    {
        char const* what;
        std::string body;
        bool hasResult;
        std::optional<std::string> reference;
        std::optional<int> errorCode;
        std::optional<std::string> errorMessage;
        std::optional<double> responseTime;
    };
    std::string const open = "<SubmitResponse xmlns=\"@S@\"><SubmitResult xmlns:a=\"@R@\" "
                             "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">";
    std::string const close = "</SubmitResult></SubmitResponse>";
    // In the second case ErrorCode occurs twice, as 5 and then 6, and the first is expected to
    // win. In the first case the empty ErrorMessage gives an empty text, not a missing one.
    std::vector<AnswerCase> const cases = {
        {"schema order",
         open + "<Reference xmlns=\"@M@\">r</Reference><ErrorCode xmlns=\"@M@\">0</ErrorCode>"
                "<ErrorMessage xmlns=\"@M@\"/><ResponseTime xmlns=\"@M@\">3</ResponseTime>" +
             close,
         true, "r", 0, "", 3.0},
        {"reverse order, typed, unknown and repeated children",
         "<q:SubmitResponse xmlns:q=\"@S@\"><q:SubmitResult xmlns:b=\"@M@\" xmlns:a=\"@R@\" "
         "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:type=\"a:TransactionSummaryResponse\">"
         "<b:ResponseTime>1.5</b:ResponseTime><a:Extra>1</a:Extra><b:ErrorMessage>Busy</b:ErrorMessage>"
         "<b:ErrorCode>5</b:ErrorCode><b:ErrorCode>6</b:ErrorCode></q:SubmitResult></q:SubmitResponse>",
         true, std::nullopt, 5, "Busy", 1.5},
        {"empty result", open + close, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"nil result",
         "<SubmitResponse xmlns=\"@S@\"><SubmitResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "i:nil=\"true\"/></SubmitResponse>",
         false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (auto const& c : cases)
    {
        StreamExchange exchange;
        _Services__SubmitResponse answer;
        ASSERT_EQ(submit(exchange,
                         soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest(exchange.context()),
                         answer, c.body),
                  SOAP_OK)
            << c.what;
        auto const* const result = answer.SubmitResult;
        // The nil case ends with SOAP_OK and a null result, so a successful call alone does not
        // entitle a caller to dereference SubmitResult.
        ASSERT_EQ(result != nullptr, c.hasResult) << c.what;
        if (!result)
            continue;
        expectBaseAnswer(*result, c.reference, c.errorCode, c.errorMessage, c.responseTime, c.what);
    }
}
