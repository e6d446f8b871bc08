/*
 * Builds the JSON text of the transaction summary request and response for output streams. The
 * request's operator creates one rapidjson document and passes its allocator down through the
 * serialize functions, which return values that are then moved into their parents. The finished
 * tree goes to writeJsonForm under the request's name. Because the nodes live in the document's
 * pool, no returned value may be used after the document is gone. The response takes a shorter way
 * through the writer for base responses.
 */
#include "TransactionSummaryJson.h"

#include "AuthenticationDetailsJson.h"
#include "BaseResponseJson.h"
#include "JsonForm.h"
#include "JsonMask.h"
#include "TransactionSummaryRequestImpl.h"

#include <TransactionSummaryResponse.h>

#include <CommonFunctions.h>

#include <boost/uuid/uuid_io.hpp>

#include <cstdint>

namespace ServerClient
{

using Allocator = rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>;

namespace
{

// Passing the allocator makes rapidjson copy the characters. Several callers hand in temporaries,
// such as a masked text or a printed uuid, and a value that merely referred to them would dangle
// as soon as the statement ended.
rapidjson::Value text(std::string const& value, Allocator& allocator) { return rapidjson::Value(value, allocator); }

// The records' dates are whole seconds since the epoch, never before it.
std::uint64_t epochSeconds(boost::posix_time::ptime const& time)
{
    // The cast would turn a negative count into a huge positive number, which is why dates before
    // the epoch are ruled out.
    return static_cast<std::uint64_t>(convertPtimeToEpoch(time));
}

// Each receipt under the name of its record, so that an entry says what it is.
rapidjson::Value receiptEntries(std::vector<txn_storage::PaymentReceiptData> const& receipts, Allocator& allocator)
{
    rapidjson::Value entries(rapidjson::kArrayType);
    for (auto const& receipt : receipts)
    {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("PaymentReceiptData", serializePaymentReceiptData(receipt, allocator), allocator);
        // PushBack moves the entry and leaves a null value behind, so each round starts with a new
        // object. AddMember treats the values it is given in the same way.
        entries.PushBack(entry, allocator);
    }
    return entries;
}

// Each payment becomes an object with its record and its receipts side by side. The "Receipts"
// member is present even for a payment without receipts, as an empty array; this differs from the
// wire form, where the list is left out.
rapidjson::Value paymentMessages(std::vector<PaymentSummaryMessage> const& messages, Allocator& allocator)
{
    rapidjson::Value array(rapidjson::kArrayType);
    for (auto const& message : messages)
    {
        rapidjson::Value object(rapidjson::kObjectType);
        object.AddMember("PaymentSummary", serializePaymentSummary(message.getPayment(), allocator), allocator);
        object.AddMember("Receipts", receiptEntries(message.getReceiptData(), allocator), allocator);
        array.PushBack(object, allocator);
    }
    return array;
}

} // namespace

// The lengths are byte counts of the stored strings, so a character outside ASCII in UTF-8 counts
// more than once. The setting is written as its number, with no range check.
rapidjson::Value serializeElectronicReceipt(ElectronicReceipt const& receipt, Allocator& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("SettingId", static_cast<int>(receipt.getSettingId()), allocator);
    object.AddMember("Email", text(removedFieldText("Email", receipt.getEmailAddress().size()), allocator), allocator);
    object.AddMember("MobileNumber",
                     text(removedFieldText("Mobile Number", receipt.getMobileNumber().size()), allocator), allocator);
    return object;
}

// The dates are written as the numbers the store holds, without the ptime conversion that the
// transaction's own date goes through. The completion state is likewise the raw number, even one
// the wire form would leave out.
rapidjson::Value serializePaymentSummary(txn_storage::PaymentSummary const& payment, Allocator& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("PaymentId", text(payment.paymentId, allocator), allocator);
    object.AddMember("PaymentType", payment.paymentType, allocator);
    object.AddMember("PaymentDate", payment.paymentDate, allocator);
    object.AddMember("TotalAmount", payment.totalAmount, allocator);
    object.AddMember("TransactionId", text(payment.transactionId, allocator), allocator);
    object.AddMember("SubmittedDate", payment.submittedDate, allocator);
    object.AddMember("CompletionState", payment.completionState, allocator);
    object.AddMember("IsTokenizationNeeded", payment.isTokenizationNeeded, allocator);
    object.AddMember("SettlementRecordSubmittedDate", payment.settlementRecordSubmittedDate, allocator);
    return object;
}

rapidjson::Value serializePaymentReceiptData(txn_storage::PaymentReceiptData const& receipt, Allocator& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("PaymentId", text(receipt.paymentId, allocator), allocator);
    object.AddMember("GenerationOrder", receipt.generationOrder, allocator);
    object.AddMember("ReceiptType", receipt.receiptType, allocator);
    object.AddMember("ReceiptData", text(receipt.receiptData, allocator), allocator);
    return object;
}

// The document is declared before the object and so outlives it; its allocator owns the memory
// behind every copied text until writing is done. Members come out in the order they are added.
// Keys are string literals, which rapidjson refers to without copying.
std::ostream& operator<<(std::ostream& out, const TransactionSummaryRequestImpl& request)
{
    rapidjson::Document document;
    Allocator& allocator = document.GetAllocator();
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("SendAttempt", request.getSendAttempt(), allocator);
    object.AddMember("CurrencyId", request.getCurrencyId(), allocator);
    object.AddMember("PaymentChannelId", request.getPaymentChannelId(), allocator);
    object.AddMember("ElectronicReceipt", serializeElectronicReceipt(request.getReceipt(), allocator), allocator);
    object.AddMember("CardAcceptorReference", text(request.getCardAcceptorReference(), allocator), allocator);
    object.AddMember("TotalAmount", request.getTotalAmount(), allocator);
    object.AddMember("TransactionDate", epochSeconds(request.getTransactionDate()), allocator);
    // The uuid is written in its usual form of 36 characters, hyphens included.
    object.AddMember("TransactionId", text(boost::uuids::to_string(request.getTransactionId()), allocator), allocator);
    object.AddMember("AuthenticationDetails", serializeAuthenticationDetails(request.getAuthDetails(), allocator),
                     allocator);
    object.AddMember("PaymentSummaryMessages", paymentMessages(request.getPayments(), allocator), allocator);
    object.AddMember("CompletionStatus", static_cast<int>(request.getCompletionStatus()), allocator);
    return writeJsonForm(out, "TransactionSummaryRequest", object, document);
}

// Adds no members of its own: what the shared writer takes from the response is the whole form,
// under this name.
std::ostream& operator<<(std::ostream& out, const TransactionSummaryResponse& response)
{
    return writeBaseResponseJson(out, "TransactionSummaryResponse", response);
}

} // namespace ServerClient
