// The transaction summary request built from the host's records: the electronic-receipt
// choice, each payment's receipts, the trace lines and what a request can be copied into.

#include "TransactionSummaryTestRecords.h"

#include <ElectronicReceipt.h>
#include <PaymentSummaryMessage.h>
#include <TransactionSummaryRequest.h>

#include <CapturingLogSink.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace ServerClient;
using namespace TransactionSummaryTestRecords;

// A copy would share nothing, but would only ever be an accident: the request moves.
static_assert(!std::is_copy_constructible_v<TransactionSummaryRequest>);
static_assert(!std::is_copy_assignable_v<TransactionSummaryRequest>);
// A move that cannot throw lets containers such as std::vector keep their strong guarantee when
// they grow, which they could not give for a type that has no copy to fall back on.
static_assert(std::is_nothrow_move_constructible_v<TransactionSummaryRequest>);
static_assert(std::is_nothrow_move_assignable_v<TransactionSummaryRequest>);
static_assert(std::is_copy_constructible_v<PaymentSummaryMessage> && std::is_copy_constructible_v<ElectronicReceipt>);
// Host code may initialise a message or a receipt straight from its record.
static_assert(std::is_convertible_v<txn_storage::PaymentSummary const&, PaymentSummaryMessage> &&
              std::is_convertible_v<txn_storage::TransactionSummary const&, ElectronicReceipt>);

namespace
{

// Takes only the texts, in the order the message holds them, so the tests can see both which
// receipts were chosen and in what order.
std::vector<std::string> receiptTexts(PaymentSummaryMessage const& message)
{
    std::vector<std::string> texts;
    for (auto const& receipt : message.getReceiptData())
        texts.push_back(receipt.receiptData);
    return texts;
}

// Gives one inner list for each payment, even for a payment without receipts. That keeps {{}}, one
// payment with nothing, distinct from {}, no payments.
std::vector<std::vector<std::string>> receiptTextsPerPayment(TransactionSummaryRequest const& request)
{
    std::vector<std::vector<std::string>> texts;
    for (auto const& message : request.getPayments())
        texts.push_back(receiptTexts(message));
    return texts;
}

// The receipt choice compares ids alone, so the other fields are left as the record's constructor
// leaves them.
txn_storage::PaymentSummary paymentWithId(std::string const& id)
{
    txn_storage::PaymentSummary payment;
    payment.paymentId = id;
    return payment;
}

} // namespace

// Setting 0 drops both contact fields even when the record has them; another setting copies both
// as they are.
TEST(ElectronicReceipt, TakesTheContactDataOnlyWhenAReceiptWasChosen)
{
    struct Case
    {
        int setting;
        std::string email, mobile;
        ElectronicReceiptSetting expectedSetting;
        std::string expectedEmail, expectedMobile;
    };
    // The setting does not pick between the fields: with 2, Sms, the e-mail address is kept and
    // the empty number stays empty. Value 7 shows that an unlisted number is carried through by
    // the cast, not replaced with a default.
    Case const cases[] = {
        {0, "a@example.com", "+4477", ElectronicReceiptSetting::NoElectronicReceipt, "", ""},
        {2, "a@example.com", "", ElectronicReceiptSetting::Sms, "a@example.com", ""},
        {3, "a@example.com", "+4477", ElectronicReceiptSetting::EmailAndSms, "a@example.com", "+4477"},
        // Not the gateway's; kept here, refused by the wire conversion.
        {7, "a@example.com", "+4477", static_cast<ElectronicReceiptSetting>(7), "a@example.com", "+4477"},
    };
    for (auto const& c : cases)
    {
        txn_storage::TransactionSummary summary;
        summary.electronicReceiptSetting = c.setting;
        summary.emailAddress = c.email;
        summary.mobileNumber = c.mobile;
        ElectronicReceipt const receipt(summary);
        EXPECT_EQ(receipt.getSettingId(), c.expectedSetting) << c.setting;
        EXPECT_EQ(receipt.getEmailAddress(), c.expectedEmail) << c.setting;
        EXPECT_EQ(receipt.getMobileNumber(), c.expectedMobile) << c.setting;
    }
    // A default receipt equals one built from a record with setting 0, so a caller need not tell
    // them apart.
    ElectronicReceipt const fresh;
    EXPECT_EQ(fresh.getSettingId(), ElectronicReceiptSetting::NoElectronicReceipt);
    EXPECT_TRUE(fresh.getEmailAddress().empty() && fresh.getMobileNumber().empty());
}

// The choice runs once per payment over the whole receipt list. Receipts are not used up by a
// match, and those that match no payment are left out without an error.
TEST(TransactionSummaryRequest, EachPaymentTakesTheReceiptsWithItsIdInListOrder)
{
    struct Case
    {
        char const* what;
        std::vector<std::string> paymentIds;
        std::vector<std::pair<std::string, std::string>> receipts; // payment id, text
        std::vector<std::vector<std::string>> expected;            // texts per payment
    };
    // In the first case payment A skips b1 and c1 and takes a1 and a2, and B takes b1. The nul
    // case gives its length, 2, explicitly: built from the literal alone, the string would end at
    // the nul and become plain A, which would match.
    std::vector<Case> const cases = {
        {"receipts of two payments mixed with another's",
         {"A", "B"},
         {{"B", "b1"}, {"A", "a1"}, {"C", "c1"}, {"A", "a2"}},
         {{"a1", "a2"}, {"b1"}}},
        {"two records with one id take the same receipts", {"A", "A"}, {{"A", "a1"}, {"B", "b1"}}, {{"a1"}, {"a1"}}},
        {"an empty id takes the receipts without an id", {""}, {{"", "none"}, {"A", "a1"}, {"", "none2"}},
         {{"none", "none2"}}},
        {"ids match byte for byte", {"A"}, {{"a", "lower"}, {"A ", "space"}, {std::string("A\0", 2), "nul"}}, {{}}},
        {"duplicates are kept", {"A"}, {{"A", "a1"}, {"A", "a1"}}, {{"a1", "a1"}}},
        {"no payments", {}, {{"A", "a1"}}, {}},
    };
    for (auto const& c : cases)
    {
        // The payment list has to be complete before request() is called, since the request is
        // built from references to its elements and a later push_back could move them.
        Records records;
        for (auto const& id : c.paymentIds)
            records.payments.push_back(paymentWithId(id));
        for (auto const& [id, text] : c.receipts)
            records.receipts.push_back({id, 1, 1, text});
        EXPECT_EQ(receiptTextsPerPayment(records.request()), c.expected) << c.what;
    }
}

// A second call with the same list adds the matches again instead of replacing them, so code that
// wants each receipt once must make the choice once.
TEST(PaymentSummaryMessage, ReceiptChoiceAppendsToWhatIsHeld)
{
    std::vector<txn_storage::PaymentReceiptData> const receipts = {{"A", 1, 1, "a1"}, {"B", 1, 1, "b1"}};
    PaymentSummaryMessage message(paymentWithId("A"));
    message.cacheCurrentPaymentReceipts(receipts);
    message.cacheCurrentPaymentReceipts(receipts);
    EXPECT_EQ(receiptTexts(message), (std::vector<std::string>{"a1", "a1"}));

    // Its own list is a list like any other.
    message.cacheCurrentPaymentReceipts(message.getReceiptData());
    // Both held receipts have the id A, so each is added once more: 2 + 2 = 4. Entries added
    // during the call must not be chosen in turn, and growing the list must not disturb the
    // reading of it.
    EXPECT_EQ(receiptTexts(message), (std::vector<std::string>{"a1", "a1", "a1", "a1"}));

    // Given a list, the message takes it whole, without choosing.
    PaymentSummaryMessage const taken(paymentWithId("A"), receipts);
    // The receipt b1 stays although its id is B; the ids are compared only in
    // cacheCurrentPaymentReceipts.
    EXPECT_EQ(receiptTexts(taken), (std::vector<std::string>{"a1", "b1"}));
}

TEST(TransactionSummaryRequest, HoldsCopiesOfTheRecordsAndNoDetailsUntilSigned)
{
    // The records are reset before anything is checked, so a request that still pointed into them
    // could no longer show the sample's values.
    Records records = sampleRecords();
    TransactionSummaryRequest const request = records.request();
    // Nothing refers back into the host's records.
    records = Records{};

    EXPECT_EQ(request.getSendAttempt(), 0u);
    EXPECT_EQ(request.getCurrencyId(), 826);
    EXPECT_EQ(request.getPaymentChannelId(), 6);
    EXPECT_EQ(request.getReceipt().getSettingId(), ElectronicReceiptSetting::EmailAndSms);
    EXPECT_EQ(request.getReceipt().getEmailAddress(), "card.holder@example.com");
    EXPECT_EQ(request.getCardAcceptorReference(), "CAR-0001");
    EXPECT_EQ(request.getTotalAmount(), 37.25);
    // The record holds seconds, 1709647629, and the request holds the same moment as a time value.
    EXPECT_EQ(request.getTransactionDate(), boost::posix_time::time_from_string("2024-03-05 14:07:09"));
    // The request keeps a parsed id. Writing it back gives lower-case hex digits with hyphens, the
    // form kTransactionId already has, so the texts can be compared directly.
    EXPECT_EQ(boost::uuids::to_string(request.getTransactionId()), kTransactionId);
    EXPECT_EQ(request.getCompletionStatus(), txn_storage::TransactionSummaryCompletionStatus::Complete);
    // An assertion that ends the test here, because the next lines index the second payment and
    // would read past the end of a shorter list.
    ASSERT_EQ(request.getPayments().size(), 2u);
    EXPECT_EQ(request.getPayments()[1].getPayment().paymentId, "pay-B");
    EXPECT_EQ(request.getPayments()[1].getPayment().totalAmount, 12.25);

    AuthenticationDetails const details = request.getAuthDetails();
    EXPECT_EQ(details.merchantSignatureKeyId, 0);
    // Before signing, the time is the special not-a-date-time value, not the epoch. Code that
    // formats it must handle that value; the JSON form prints 0.
    EXPECT_TRUE(details.requestDateTimeUtc.is_not_a_date_time());
    EXPECT_TRUE(details.requestType.empty() && details.signature.empty());
    EXPECT_EQ(details.merchantStoreId, 0);
}

// Each setter replaces the value the records gave. An empty list passed to setPayments therefore
// removes both sample payments instead of adding nothing to them.
TEST(TransactionSummaryRequest, SettersReplaceWhatTheRecordsGave)
{
    Records records = sampleRecords();
    TransactionSummaryRequest request = records.request();
    signForFirstAttempt(request);
    request.setCurrencyId(978);
    request.setCompletionStatus(txn_storage::TransactionSummaryCompletionStatus::Abandon);
    request.setPayments({});

    EXPECT_EQ(request.getSendAttempt(), 1u);
    AuthenticationDetails const details = request.getAuthDetails();
    // A second call to the helper returns the same fixed values, so this compares with what
    // signForFirstAttempt passed in.
    AuthenticationDetails const given = firstAttemptDetails();
    EXPECT_EQ(details.merchantSignatureKeyId, given.merchantSignatureKeyId);
    EXPECT_EQ(details.requestDateTimeUtc, given.requestDateTimeUtc);
    EXPECT_EQ(details.requestType, given.requestType);
    EXPECT_EQ(details.merchantStoreId, given.merchantStoreId);
    EXPECT_EQ(details.signature, given.signature);
    EXPECT_EQ(request.getCurrencyId(), 978);
    EXPECT_EQ(request.getCompletionStatus(), txn_storage::TransactionSummaryCompletionStatus::Abandon);
    EXPECT_TRUE(request.getPayments().empty());
}

TEST(TransactionSummaryRequest, TracesItsConstructionAndEachSigningAtLevelZero)
{
    // The expected trace texts are whole signatures with namespaces and parameter types. Renaming
    // one of these functions or changing a parameter type means changing the text here as well.
    std::string const constructor =
        "ServerClient::TransactionSummaryRequestImpl::TransactionSummaryRequestImpl(const txn_storage::TransactionSummary&, "
        "const std::vector<std::reference_wrapper<txn_storage::PaymentSummary> >&, "
        "const std::vector<txn_storage::PaymentReceiptData>&)";
    std::string const message = "ServerClient::PaymentSummaryMessage::PaymentSummaryMessage(const txn_storage::PaymentSummary&)";
    std::string const choice = "void ServerClient::PaymentSummaryMessage::cacheCurrentPaymentReceipts("
                               "const std::vector<txn_storage::PaymentReceiptData>&)";
    std::string const outerSigning = "void ServerClient::TransactionSummaryRequest::setAuthDetails("
                                     "const ServerClient::AuthenticationDetails&)";
    std::string const innerSigning = "void ServerClient::TransactionSummaryRequestImpl::setAuthDetails("
                                     "const ServerClient::AuthenticationDetails&)";

    Records records = sampleRecords();
    // In place before the request is built, so that the lines written by the constructors are
    // captured too.
    CapturingLogSink sink(LOG_TRACE);
    TransactionSummaryRequest request = records.request();
    request.setSendAttempt(1);
    request.setAuthDetails(firstAttemptDetails());
    request.setCurrencyId(1);
    request.setReceipt(ElectronicReceipt());

    std::vector<std::string> texts;
    for (auto const& line : sink.lines())
    {
        EXPECT_EQ(line.level, LOG_TRACE) << line.text;
        texts.push_back(line.text);
    }
    // Seven lines: one for the request, two for each of the two payments (the message, then its
    // receipt choice), and two for the signing, where the outer call traces before the inner one.
    // Setting the attempt, the currency and the receipt adds no line.
    EXPECT_EQ(texts, (std::vector<std::string>{constructor, message, choice, message, choice, outerSigning,
                                               innerSigning}));

    // The same construction and signing must leave nothing at the debug threshold, so these lines
    // cost a host no log space unless it asks for trace.
    CapturingLogSink quiet(LOG_DEBUG);
    TransactionSummaryRequest again = records.request();
    again.setAuthDetails(firstAttemptDetails());
    EXPECT_TRUE(quiet.lines().empty());
}

// A request can be printed after its state has moved away, for instance by a late log line, and
// then writes an empty text instead of failing. Other members are not called on it here.
TEST(TransactionSummaryRequest, MovesItsStateAndAMovedFromRequestWritesNothing)
{
    Records records = sampleRecords();
    TransactionSummaryRequest first = records.request();
    // The text is taken before the move, as the source has nothing left to compare with
    // afterwards.
    std::ostringstream before;
    before << first;

    TransactionSummaryRequest second(std::move(first));
    std::ostringstream moved, emptied;
    moved << second;
    emptied << first; // NOLINT(bugprone-use-after-move): streaming is allowed after a move
    EXPECT_EQ(moved.str(), before.str());
    EXPECT_EQ(emptied.str(), "");

    // Assigning to the emptied request makes it usable again, so a moved-from variable can be
    // given a new state.
    first = std::move(second);
    EXPECT_EQ(first.getCardAcceptorReference(), "CAR-0001");
}
