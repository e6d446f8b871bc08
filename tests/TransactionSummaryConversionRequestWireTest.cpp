// Transaction summary requests built from host records, as the engine writes them.

#include "GroupingLocale.h"
#include "TransactionSummaryTestRecords.h"
#include "WireTestSupport.h"

#include "TransactionSummaryGsoapConversions.h"

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace ServerClient;
using namespace TransactionSummaryTestRecords;
using WireTest::WrittenOperation;

namespace
{

::testing::AssertionResult convertAndSend(WrittenOperation& written, TransactionSummaryRequest const& request)
{
    // The wire objects are made with the context of `written`, so the same object has to do the
    // sending.
    auto* const call = createGsoapRequest(request, written.context());
    // Both levels are checked, because the call only wraps the request that the tests look at.
    if (call == nullptr || call->request == nullptr)
        return ::testing::AssertionFailure() << "conversion gave no request";
    return written.send(&ServerClientBlob::ClientProxy::Submit, call, "Submit");
}

// The signing time is 14:07:10, one second after the transaction date of 14:07:09 in the sample,
// so mixing up the two dates would show.
std::string const kSignedDetails =
    "AuthenticationDetails{MerchantSignatureKeyId=12,RequestDateTimeUtc=2024-03-05T14:07:10Z,"
    "RequestType=TransactionSummaryRequest,MerchantStoreId=3456,SignatureType=Hmac256,Signature=c2lnbmF0dXJl}";
std::string const kReceipt =
    "ElectronicReceipt{ElectronicReceiptSetting=EmailAndSms,EmailAddress=card.holder@example.com,"
    "MobileNumber=+447700900123}";
// Ends in a comma because paymentA() places it in front of TotalAmount; an empty text in its place
// leaves no stray comma behind.
std::string const kReceiptsA = "ReceiptDetails{ReceiptDetail{GenerationOrder=1,ReceiptData=A customer copy,"
                              "ReceiptType=1},ReceiptDetail{GenerationOrder=2,ReceiptData=A merchant copy,"
                              "ReceiptType=2}},";

// The sample's payments as written; `status` and `receipts` are whole elements with their
// trailing comma, or "".
std::string paymentA(std::string const& status = "CompletionStatus=Authorized,",
                     std::string const& receipts = kReceiptsA, std::string const& amount = "25.000000")
{
    // Only the status, the receipts and the amount vary; the other elements are fixed to the
    // sample's first payment. paymentA("") therefore begins with "PaymentSummary{CurrencyId=826".
    // The amount is passed as text with the six decimals it has on the wire.
    return "PaymentSummary{" + status + "CurrencyId=826,PaymentDate=2024-03-05T14:06:40Z,PaymentId=pay-A,"
                                        "PaymentTypeId=1," +
        receipts + "TotalAmount=" + amount + "}";
}

// The counterpart for the second payment. Only the status can vary, so a case that changes its
// receipts or amount needs more parameters here.
std::string paymentB(std::string const& status = "CompletionStatus=Declined,")
{
    return "PaymentSummary{" + status +
        "CurrencyId=978,PaymentDate=2024-03-05T14:06:45Z,PaymentId=pay-B,PaymentTypeId=2,"
        "ReceiptDetails{ReceiptDetail{GenerationOrder=1,ReceiptData=B customer copy,ReceiptType=1}},"
        "TotalAmount=12.250000}";
}

// These prefixes must match the logged text letter for letter. A case wraps one in std::string and
// adds the rejected number, for example "5".
char const kTransactionStatusOutOfRange[] =
    "TransactionSummary, createGsoapClone::TransactionSummayCompletionStatus out of range = ";
char const kSettingOutOfRange[] = "TransactionSummary, createGsoapClone::ElectronicReceiptSetting out of range = ";
char const kPaymentStatusOutOfRange[] = "TransactionSummary, createGsoapClone::CompltionReason out of range = ";

// Keeps the warnings in the order they were logged and drops every other level, so the cases
// compare only what the conversion rejected.
std::vector<std::string> level3Lines(CapturingLogSink const& sink)
{
    std::vector<std::string> texts;
    for (auto const& line : sink.lines())
        if (line.level == LOG_WARNING)
            texts.push_back(line.text);
    return texts;
}

} // namespace

// The one test that compares the complete request, and with it the order of all elements. The
// record cases below look at single elements and rely on this one for the rest.
TEST(TransactionSummaryConversionRequestWire, SignedRecordsAreWrittenWhole)
{
    Records records = sampleRecords();
    // The request is built first and signed afterwards; signing supplies the details and the
    // SendAttempt of 1 expected below.
    TransactionSummaryRequest request = records.request();
    signForFirstAttempt(request);

    WrittenOperation written;
    ASSERT_TRUE(convertAndSend(written, request));
    EXPECT_EQ(WireTest::compact(written.request()),
              "Reference=CAR-0001," + kSignedDetails + ",SendAttempt=1,CompletionStatus=Complete,CurrencyId=826," +
                  kReceipt + ",PaymentChannelId=6,Payments{" + paymentA() + "," + paymentB() +
                  "},TotalAmount=37.250000,TransactionDate=2024-03-05T14:07:09Z,"
                  "TransactionId=0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
    // The receipt of the third payment id goes nowhere.
    EXPECT_EQ(written.sent().find("C customer copy"), std::string::npos);
}

// One change to the sample records and its effect on the wire. Only the elements listed here are
// compared by value, so a side effect on an element that is not listed would go unnoticed.
struct RecordCase
{
    char const* name;
    std::function<void(Records&)> prepare;
    std::map<std::string, std::string> elements; // "" for an element that must be absent
    std::vector<std::string> warnings;           // level-3 lines, in order
};

void PrintTo(RecordCase const& c, std::ostream* os) { *os << c.name; }

class TransactionSummaryConversionRequestWireRecords : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P(TransactionSummaryConversionRequestWireRecords, WritesWhatTheRecordsHold)
{
    RecordCase const& c = GetParam();
    Records records = sampleRecords();
    // Must come before records.request(), so that the request is built from the changed records.
    c.prepare(records);
    TransactionSummaryRequest request = records.request();
    signForFirstAttempt(request);

    // Set up before the conversion, which is where values out of range are reported.
    CapturingLogSink sink(LOG_WARNING);
    WrittenOperation written;
    ASSERT_TRUE(convertAndSend(written, request));
    for (auto const& [name, expected] : c.elements)
        EXPECT_EQ(written.element(name), expected) << name;
    // Compares the full list, so a case with no warnings also fails if one is logged.
    EXPECT_EQ(level3Lines(sink), c.warnings);
    // Whatever is left out, the required members stay.
    auto const elements = written.elements();
    // Stops the test before the next line, where size() - 2 would wrap around to a huge index for
    // fewer than two elements.
    ASSERT_GE(elements.size(), 2u);
    EXPECT_EQ(elements[elements.size() - 2], "TransactionDate");
    EXPECT_EQ(elements.back(), "TransactionId");
}

// The entries call paymentA() and paymentB() while this table is being initialized, and these read
// kReceiptsA. That works because the strings are defined earlier in the same file and so are
// initialized first.
std::vector<RecordCase> const recordCases{
    {"UnsetNumbersAndReferenceAreLeftOut",
     [](Records& r) {
         // For these numbers zero means unset and the element is dropped, just as an empty
         // reference is. SendAttempt is listed to show that a number which is set stays.
         r.summary.currencyId = 0;
         r.summary.paymentChannelId = 0;
         r.summary.cardAcceptorReference.clear();
     },
     {{"Reference", ""}, {"CurrencyId", ""}, {"PaymentChannelId", ""}, {"SendAttempt", "SendAttempt=1"}},
     {}},
    {"AmountOfTwelveAndAHalf", [](Records& r) { r.summary.totalAmount = 12.5; },
     {{"TotalAmount", "TotalAmount=12.500000"}}, {}},
    {"ZeroAmountsAreWritten",
     [](Records& r) {
         // Unlike a currency or channel of zero, an amount of zero is a real value and has to be
         // written.
         r.summary.totalAmount = 0.0;
         // The braces copy the first payment before the vector is replaced, so assigning from its
         // own element works. The remaining receipts of the other payments then belong to no
         // payment and are not written.
         r.payments = {r.payments[0]};
         r.payments[0].totalAmount = 0.0;
     },
     {{"TotalAmount", "TotalAmount=0.000000"},
      {"Payments", "Payments{" + paymentA("CompletionStatus=Authorized,", kReceiptsA, "0.000000") + "}"}},
     {}},
    {"NegativeAmount", [](Records& r) { r.summary.totalAmount = -3.5; }, {{"TotalAmount", "TotalAmount=-3.500000"}},
     {}},
    {"TransactionInProgress",
     [](Records& r) { r.summary.completionStatus = txn_storage::TransactionSummaryCompletionStatus::InProgress; },
     {{"CompletionStatus", "CompletionStatus=InProgress"}}, {}},
    {"TransactionCanceled",
     [](Records& r) { r.summary.completionStatus = txn_storage::TransactionSummaryCompletionStatus::Canceled; },
     {{"CompletionStatus", "CompletionStatus=Canceled"}}, {}},
    {"TransactionAbandoned",
     [](Records& r) { r.summary.completionStatus = txn_storage::TransactionSummaryCompletionStatus::Abandon; },
     {{"CompletionStatus", "CompletionStatus=Abandon"}}, {}},
    {"TransactionStatusZeroIsLeftOut",
     [](Records& r) { r.summary.completionStatus = static_cast<txn_storage::TransactionSummaryCompletionStatus>(0); },
     {{"CompletionStatus", ""}}, {std::string(kTransactionStatusOutOfRange) + "0"}},
    {"TransactionStatusFiveIsLeftOut",
     [](Records& r) { r.summary.completionStatus = static_cast<txn_storage::TransactionSummaryCompletionStatus>(5); },
     {{"CompletionStatus", ""}}, {std::string(kTransactionStatusOutOfRange) + "5"}},
    {"NegativeTransactionStatusIsLeftOut",
     [](Records& r) { r.summary.completionStatus = static_cast<txn_storage::TransactionSummaryCompletionStatus>(-1); },
     {{"CompletionStatus", ""}}, {std::string(kTransactionStatusOutOfRange) + "-1"}},
    {"NoElectronicReceiptIsStillSaid",
     [](Records& r) { r.summary.electronicReceiptSetting = 0; },
     {{"ElectronicReceipt", "ElectronicReceipt{ElectronicReceiptSetting=NoElectronicReceipt}"}}, {}},
    {"SmsWithoutANumber",
     [](Records& r) {
         // The setting does not filter the contact data: with Sms chosen, the e-mail address is
         // still written, and only the cleared number is missing.
         r.summary.electronicReceiptSetting = 2;
         r.summary.mobileNumber.clear();
     },
     {{"ElectronicReceipt", "ElectronicReceipt{ElectronicReceiptSetting=Sms,EmailAddress=card.holder@example.com}"}},
     {}},
    {"UnknownSettingKeepsTheContactData", [](Records& r) { r.summary.electronicReceiptSetting = 7; },
     {{"ElectronicReceipt",
       "ElectronicReceipt{EmailAddress=card.holder@example.com,MobileNumber=+447700900123}"}},
     {std::string(kSettingOutOfRange) + "7"}},
    {"UnknownSettingWithoutContactDataIsLeftOut",
     [](Records& r) {
         // With the setting rejected and both contact texts empty nothing is left to write, so the
         // whole element goes. The warning is still logged. Setting 0 differs, being a valid value
         // that keeps the element by itself.
         r.summary.electronicReceiptSetting = 7;
         r.summary.emailAddress.clear();
         r.summary.mobileNumber.clear();
     },
     {{"ElectronicReceipt", ""}}, {std::string(kSettingOutOfRange) + "7"}},
    {"NoPaymentsLeaveThePaymentsOut", [](Records& r) { r.payments.clear(); }, {{"Payments", ""}}, {}},
    {"AnEmptyReceiptIsNotWritten",
     [](Records& r) {
         // A receipt with both numbers zero and no text counts as empty. As it is the only one of
         // this payment, ReceiptDetails disappears along with it.
         r.payments = {r.payments[0]};
         r.receipts = {{"pay-A", 0, 0, ""}};
     },
     {{"Payments", "Payments{" + paymentA("CompletionStatus=Authorized,", "") + "}"}}, {}},
    {"AnEmptyReceiptAmongOthersIsSkipped",
     [](Records& r) {
         r.payments = {r.payments[0]};
         // Placed inside the list and not at its end. The expected text is the same as without it,
         // so the receipts around it have to survive.
         r.receipts.insert(r.receipts.begin() + 2, {"pay-A", 0, 0, ""});
     },
     {{"Payments", "Payments{" + paymentA() + "}"}}, {}},
    {"AReceiptWithOnlyOneValueIsWritten",
     [](Records& r) {
         // The counterpart to the empty receipt: a single value, here type 4, is enough to keep
         // it, and only that value is written.
         r.payments = {r.payments[0]};
         r.receipts = {{"pay-A", 0, 4, ""}};
     },
     {{"Payments",
       "Payments{" + paymentA("CompletionStatus=Authorized,", "ReceiptDetails{ReceiptDetail{ReceiptType=4}},") + "}"}},
     {}},
    {"PaymentsEndingInVoidAndCanceled",
     [](Records& r) {
         // With Authorized and Declined from the sample, these two complete the payment states
         // that have a wire name.
         r.payments[0].completionState = 3;
         r.payments[1].completionState = 4;
     },
     {{"Payments",
       "Payments{" + paymentA("CompletionStatus=Void,") + "," + paymentB("CompletionStatus=Canceled,") + "}"}},
     {}},
    {"UnknownPaymentStatusLeavesOnlyTheStatusOut",
     [](Records& r) {
         // 5 and 0 lie just outside the known states. Each payment loses only its status, and the
         // warnings follow the order of the payments, 5 before 0.
         r.payments[0].completionState = 5;
         r.payments[1].completionState = 0;
     },
     {{"Payments", "Payments{" + paymentA("") + "," + paymentB("") + "}"}},
     {std::string(kPaymentStatusOutOfRange) + "5", std::string(kPaymentStatusOutOfRange) + "0"}},
    {"APaymentRecordWithNothingSet",
     [](Records& r) {
         // A value-initialized record shows which payment elements are always written: the date,
         // where zero becomes the start of 1970, and the amount. The unset state is reported as 0.
         r.payments = {txn_storage::PaymentSummary{}};
         r.receipts.clear();
     },
     {{"Payments", "Payments{PaymentSummary{PaymentDate=1970-01-01T00:00:00Z,TotalAmount=0.000000}}"}},
     {std::string(kPaymentStatusOutOfRange) + "0"}},
    {"UnparsableTransactionIdIsTheNilUuid", [](Records& r) { r.summary.transactionId = "not-a-uuid"; },
     {{"TransactionId", "TransactionId=00000000-0000-0000-0000-000000000000"}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TransactionSummaryConversionRequestWireRecords, ::testing::ValuesIn(recordCases),
                         [](auto const& info) { return std::string(info.param.name); });

// Leaves out signForFirstAttempt(), so the send attempt is still unset and is dropped from the
// wire. The signature type remains because its default is already a real value.
TEST(TransactionSummaryConversionRequestWire, AnUnsignedRequestCarriesOnlyTheSignatureType)
{
    Records records = sampleRecords();
    WrittenOperation written;
    ASSERT_TRUE(convertAndSend(written, records.request()));
    EXPECT_EQ(written.element("SendAttempt"), "");
    EXPECT_EQ(written.element("AuthenticationDetails"), "AuthenticationDetails{SignatureType=Hmac256}");
}

TEST(TransactionSummaryConversionRequestWire, NumbersIgnoreTheHostsLocale)
{
    Records records = sampleRecords();
    // The numbers changed here all have at least four digits, as shorter ones would look the same
    // with or without grouping.
    records.summary.totalAmount = 1234567.5;
    records.summary.currencyId = 1234;
    records.payments[0].totalAmount = 98765.25;
    records.payments[0].paymentType = 4321;
    records.receipts[1].generationOrder = 1001;

    // Has to be in force while the request is built, converted and written, since a separator
    // could enter at any of these steps.
    GroupingLocale const grouping;
    TransactionSummaryRequest request = records.request();
    signForFirstAttempt(request);
    WrittenOperation written;
    ASSERT_TRUE(convertAndSend(written, request));
    EXPECT_EQ(written.element("TotalAmount"), "TotalAmount=1234567.500000");
    EXPECT_EQ(written.element("CurrencyId"), "CurrencyId=1234");
    std::string const payments = written.element("Payments");
    // The comma after the number, or the brace after the amount, is part of the search, so extra
    // digits or decimals behind the expected value would not match.
    EXPECT_NE(payments.find("PaymentTypeId=4321,"), std::string::npos) << payments;
    EXPECT_NE(payments.find("GenerationOrder=1001,"), std::string::npos) << payments;
    EXPECT_NE(payments.find("TotalAmount=98765.250000}"), std::string::npos) << payments;
}
