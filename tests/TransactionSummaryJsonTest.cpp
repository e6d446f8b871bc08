// The JSON forms of the transaction summary messages, as exact texts.

#include "GroupingLocale.h"
#include "TransactionSummaryTestRecords.h"

#include <TransactionSummaryRequest.h>
#include <TransactionSummaryResponse.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace ServerClient;
using namespace TransactionSummaryTestRecords;

namespace
{

// Goes through the message's stream operator. The new stream takes the global C++ locale in force
// at this moment, which is what the locale test depends on.
template <typename Message>
std::string jsonOf(Message const& message)
{
    std::ostringstream out;
    out << message;
    return out.str();
}

// What the first payment of sampleRecords() must print. Its two receipts are taken out of the
// mixed list and keep their order there, customer copy before merchant copy. The record's
// currency, 826, has no field in this text.
std::string const kPaymentA =
    "{\"PaymentSummary\":{\"PaymentId\":\"pay-A\",\"PaymentType\":1,\"PaymentDate\":1709647600,\"TotalAmount\":25.0,"
    "\"TransactionId\":\"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0\",\"SubmittedDate\":1709647610,\"CompletionState\":1,"
    "\"IsTokenizationNeeded\":true,\"SettlementRecordSubmittedDate\":1709647620},"
    "\"Receipts\":[{\"PaymentReceiptData\":{\"PaymentId\":\"pay-A\",\"GenerationOrder\":1,\"ReceiptType\":1,"
    "\"ReceiptData\":\"A customer copy\"}},{\"PaymentReceiptData\":{\"PaymentId\":\"pay-A\",\"GenerationOrder\":2,"
    "\"ReceiptType\":2,\"ReceiptData\":\"A merchant copy\"}}]}";
// The second payment covers the other values: false for the flag, and record dates of 0 that are
// printed as 0 rather than left out. The receipt of pay-C belongs in neither text.
std::string const kPaymentB =
    "{\"PaymentSummary\":{\"PaymentId\":\"pay-B\",\"PaymentType\":2,\"PaymentDate\":1709647605,\"TotalAmount\":12.25,"
    "\"TransactionId\":\"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0\",\"SubmittedDate\":0,\"CompletionState\":2,"
    "\"IsTokenizationNeeded\":false,\"SettlementRecordSubmittedDate\":0},"
    "\"Receipts\":[{\"PaymentReceiptData\":{\"PaymentId\":\"pay-B\",\"GenerationOrder\":1,\"ReceiptType\":1,"
    "\"ReceiptData\":\"B customer copy\"}}]}";

} // namespace

// The quote and the line break in the values check escaping: the line break must come out as a
// backslash and an n, not as a raw new line that would make the JSON invalid.
TEST(TransactionSummaryJson, ResponseIsOneObjectNamedAfterItsClass)
{
    TransactionSummaryResponse response;
    response.setMerchantPaymentReference("GW-\"1\"");
    response.setErrorCode(5);
    response.setErrorMessage("Declined\nby host");
    response.setResponseTime(1.5);
    EXPECT_EQ(jsonOf(response), "{\"TransactionSummaryResponse\":{\"Reference\":\"GW-\\\"1\\\"\",\"ErrorCode\":5,"
                                "\"ErrorMessage\":\"Declined\\nby host\",\"ResponseTime\":1.5}}");
    // An untouched response carries error code -1, not 0, so it cannot be taken for a success. The
    // zero time still prints its decimal, 0.0.
    EXPECT_EQ(jsonOf(TransactionSummaryResponse()),
              "{\"TransactionSummaryResponse\":{\"Reference\":\"\",\"ErrorCode\":-1,\"ErrorMessage\":\"\","
              "\"ResponseTime\":0.0}}");
}

TEST(TransactionSummaryJson, SignedRequestShowsEveryPaymentAndReceiptButNoSecretsOrContactData)
{
    Records records = sampleRecords();
    TransactionSummaryRequest request = records.request();
    signForFirstAttempt(request);

    std::string const text = jsonOf(request);
    // Each mask gives the length of the text it hides: 23 for the e-mail address, 13 for the
    // mobile number, 12 for the signature. The request time 14:07:10.123456 prints as whole
    // seconds, 1709647630, its fraction dropped.
    EXPECT_EQ(text,
              "{\"TransactionSummaryRequest\":{\"SendAttempt\":1,\"CurrencyId\":826,\"PaymentChannelId\":6,"
              "\"ElectronicReceipt\":{\"SettingId\":3,\"Email\":\"*** Email Removed ( Length 23 ***\","
              "\"MobileNumber\":\"*** Mobile Number Removed ( Length 13 ***\"},"
              "\"CardAcceptorReference\":\"CAR-0001\",\"TotalAmount\":37.25,\"TransactionDate\":1709647629,"
              "\"TransactionId\":\"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0\","
              "\"AuthenticationDetails\":{\"MerchantSignatureKeyId\":12,\"RequestDateTimeUtc\":1709647630,"
              "\"RequestType\":\"TransactionSummaryRequest\",\"MerchantStoreId\":3456,\"SignatureType\":0,"
              "\"Signature\":\"*** Signature Removed ( Length 12 ***\"},"
              "\"PaymentSummaryMessages\":[" + kPaymentA + "," + kPaymentB + "],\"CompletionStatus\":2}}");
    // Repeats the point of the test apart from the exact text, so that editing the expected JSON
    // above cannot let one of these values through unnoticed. The values must match those in
    // sampleRecords() and firstAttemptDetails().
    for (std::string const secret : {"card.holder@example.com", "+447700900123", "c2lnbmF0dXJl"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST(TransactionSummaryJson, UnsignedRequestWithoutPaymentsShowsDefaultsAndEmptyLists)
{
    // The payments are cleared before request() is called, because the request copies the records
    // when it is built. It is never signed, so the attempt stays 0 and the unset request time
    // prints as 0.
    Records records = sampleRecords();
    records.payments.clear();
    TransactionSummaryRequest request = records.request();
    // The masks are written whatever the setting, an empty text with length 0.
    ElectronicReceipt receipt;
    // Only the number is set: its mask says 5, the e-mail mask says 0, and the setting stays 0.
    receipt.setMobileNumber("+4477");
    request.setReceipt(receipt);
    EXPECT_EQ(jsonOf(request),
              "{\"TransactionSummaryRequest\":{\"SendAttempt\":0,\"CurrencyId\":826,\"PaymentChannelId\":6,"
              "\"ElectronicReceipt\":{\"SettingId\":0,\"Email\":\"*** Email Removed ( Length 0 ***\","
              "\"MobileNumber\":\"*** Mobile Number Removed ( Length 5 ***\"},"
              "\"CardAcceptorReference\":\"CAR-0001\",\"TotalAmount\":37.25,\"TransactionDate\":1709647629,"
              "\"TransactionId\":\"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0\","
              "\"AuthenticationDetails\":{\"MerchantSignatureKeyId\":0,\"RequestDateTimeUtc\":0,\"RequestType\":\"\","
              "\"MerchantStoreId\":0,\"SignatureType\":0,\"Signature\":\"*** Signature Removed ( Length 0 ***\"},"
              "\"PaymentSummaryMessages\":[],\"CompletionStatus\":2}}");

    // A payment without receipts has an empty list of its own.
    records = sampleRecords();
    // With no receipts at all, pay-A must still print an empty list. The searched text starts at
    // pay-A's own settlement date and ends in the opening brace of the next payment, so it also
    // shows that the list closes in the right place.
    records.receipts.clear();
    std::string const withPayments = jsonOf(records.request());
    EXPECT_NE(withPayments.find("\"SettlementRecordSubmittedDate\":1709647620},\"Receipts\":[]},{"), std::string::npos)
        << withPayments;
}

TEST(TransactionSummaryJson, NumbersIgnoreTheHostsLocale)
{
    Records records = sampleRecords();
    // Both values have more than three digits before the decimal point, so grouping would show, as
    // in 1,234. The sample's 826 and 37.25 could not reveal it.
    records.summary.totalAmount = 1234567.5;
    records.summary.currencyId = 1234;
    // Declared before the first text is made and in scope to the end of the test, so the request
    // and the response are both streamed while it exists.
    GroupingLocale const grouping;
    TransactionSummaryRequest const request = records.request();
    std::string const text = jsonOf(request);
    // The comma that ends each searched text pins the end of the number, so additional digits
    // would fail too.
    EXPECT_NE(text.find("\"CurrencyId\":1234,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"TotalAmount\":1234567.5,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"TransactionDate\":1709647629,"), std::string::npos) << text;

    TransactionSummaryResponse response;
    response.setErrorCode(12345);
    response.setResponseTime(1234.5);
    EXPECT_EQ(jsonOf(response), "{\"TransactionSummaryResponse\":{\"Reference\":\"\",\"ErrorCode\":12345,"
                                "\"ErrorMessage\":\"\",\"ResponseTime\":1234.5}}");
}
