/*
 * Turns a transaction summary request into the gSOAP object tree of the Submit call, and the
 * call's result back into the host's response. The top function builds the tree from the outside
 * in: overloads of createGsoapClone convert the payments, their receipts, the electronic receipt
 * and the enumerations, each returning a pointer to hang into its parent. A null pointer means
 * that the element is absent, so parents store it unchecked, except that the receipt list drops
 * null entries. Since the tree lives in the soap context, that context has to outlast the sending.
 */
#include "TransactionSummaryGsoapConversions.h"

#include "AuthenticationDetailsConversion.h"
#include "GsoapValueConversions.h"
#include "GsoapWireAllocation.h"
#include "WireTime.h"

#include <CommonFunctions.h>

namespace ServerClient
{

using namespace ServerClientBlob;

namespace
{

// The amounts are always sent, 0 as "0.000000": the gateway requires them.
xsd__decimal* amountText(double amount, soap* context) { return toHeapPtr(fixedSixDecimals(amount), context); }

} // namespace

// Both objects are registered with the context as soon as they exist, so when a later conversion
// throws, nothing here has to be deleted by hand. The operation gets its request last, and no
// half-filled tree is ever returned.
_Services__Submit* createGsoapRequest(const TransactionSummaryRequest& request, soap* context)
{
    auto* const operation = created(soap_new__Services__Submit(context));
    auto* const wire = created(soap_new_ReportingTransactionSummaryMessages__TransactionSummaryRequest(context));
    wire->Reference = toHeapPtr(request.getCardAcceptorReference(), context);
    wire->AuthenticationDetails = convertToGsoapStructPtr(request.getAuthDetails(), context);
    wire->SendAttempt = intToShortPtr(static_cast<int>(request.getSendAttempt()), context);
    wire->CompletionStatus = createGsoapClone(request.getCompletionStatus(), context);
    wire->CurrencyId = toHeapPtr(request.getCurrencyId(), context);
    wire->ElectronicReceipt = createGsoapClone(request.getReceipt(), context);
    wire->PaymentChannelId = toHeapPtr(request.getPaymentChannelId(), context);
    wire->Payments = createGsoapClone(request.getPayments(), context);
    // Goes through amountText rather than toHeapPtr, which would treat the amount like an optional
    // value. An amount of 12.5 is sent as "12.500000".
    wire->TotalAmount = amountText(request.getTotalAmount(), context);
    wire->TransactionDate = wireSecondsOf(request.getTransactionDate(), "TransactionSummary, TransactionDate");
    wire->TransactionId = boostUuidToCharPtr(request.getTransactionId(), context);
    operation->request = wire;
    return operation;
}

// The accepted host numbers are the wire numbers; the wire's NotSet (0) of the two
// completion enumerations is never sent. The log texts are spelled as the terminal's
// monitoring knows them.

ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus*
createGsoapClone(txn_storage::TransactionSummaryCompletionStatus status, soap* context)
{
    // The bounds 1 and 4 are inclusive, and the number is passed on unchanged: 4 is sent as 4,
    // while 0 or 5 is logged and gives null. If either enumeration gains a value, this range has
    // to follow.
    return sameNumberInRange<ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus>(
        status, 1, 4, "TransactionSummary, createGsoapClone::TransactionSummayCompletionStatus out of range = ",
        context);
}

ReportingTransactionSummaryMessages__ElectronicReceiptSetting* createGsoapClone(ElectronicReceiptSetting setting,
                                                                                soap* context)
{
    // The range starts at 0 here, unlike the two completion enumerations, because 0 is a real
    // setting on the wire. Numbers 0 to 3 pass; 4 gives null.
    return sameNumberInRange<ReportingTransactionSummaryMessages__ElectronicReceiptSetting>(
        setting, 0, 3, "TransactionSummary, createGsoapClone::ElectronicReceiptSetting out of range = ", context);
}

ReportingTransactionSummaryMessages__CompletionStatus* createGsoapClone(TransactionProcessor::Payments::CompletionReason reason,
                                                                        soap* context)
{
    // This is the status of a single payment. It shares the range 1 to 4 with the status of the
    // whole transaction but maps to a different wire type, so the two overloads cannot be merged.
    return sameNumberInRange<ReportingTransactionSummaryMessages__CompletionStatus>(
        reason, 1, 4, "TransactionSummary, createGsoapClone::CompltionReason out of range = ", context);
}

ReportingTransactionSummaryMessages__ElectronicReceipt* createGsoapClone(const ElectronicReceipt& receipt, soap* context)
{
    // The setting is converted first because its result decides whether the element exists.
    // Setting 0 with no texts gives a non-null pointer and so an element; setting 7 with no texts
    // gives none; setting 7 with an e-mail address gives an element that lacks only the setting.
    auto* const setting = createGsoapClone(receipt.getSettingId(), context);
    std::string const& email = receipt.getEmailAddress();
    std::string const& mobile = receipt.getMobileNumber();
    if (setting == nullptr && email.empty() && mobile.empty())
        return nullptr;
    auto* const wire = created(soap_new_ReportingTransactionSummaryMessages__ElectronicReceipt(context));
    wire->ElectronicReceiptSetting = setting;
    wire->EmailAddress = toHeapPtr(email, context);
    wire->MobileNumber = toHeapPtr(mobile, context);
    return wire;
}

ReportingTransactionSummaryMessages__PaymentSummary* createGsoapClone(const PaymentSummaryMessage& message, soap* context)
{
    txn_storage::PaymentSummary const& payment = message.getPayment();
    auto* const wire = created(soap_new_ReportingTransactionSummaryMessages__PaymentSummary(context));
    // The stored completion state is a plain number. The cast picks the CompletionReason overload
    // and checks nothing itself; the range test happens in that overload, so a stored 0 leaves the
    // element out.
    wire->CompletionStatus =
        createGsoapClone(static_cast<TransactionProcessor::Payments::CompletionReason>(payment.completionState), context);
    wire->CurrencyId = toHeapPtr(payment.currencyId, context);
    // The store's unsigned seconds reach past what a 32-bit time_t holds.
    wire->PaymentDate = wireSecondsOf(convertEpochToPtime(payment.paymentDate), "TransactionSummary, PaymentDate");
    wire->PaymentId = toHeapPtr(payment.paymentId, context);
    wire->PaymentTypeId = toHeapPtr(payment.paymentType, context);
    wire->ReceiptDetails = createGsoapClone(message.getReceiptData(), context);
    wire->TotalAmount = amountText(payment.totalAmount, context);
    return wire;
}

ReportingTransactionSummaryMessages__ArrayOfReceiptDetail*
createGsoapClone(const std::vector<txn_storage::PaymentReceiptData>& receipts, soap* context)
{
    // Details are collected before the array object is made, so that a list of blank receipts can
    // still give null instead of an empty element. Of three receipts with one blank, the two
    // others are sent in their original order.
    std::vector<ReportingTransactionSummaryMessages__ReceiptDetail*> details;
    details.reserve(receipts.size());
    for (auto const& receipt : receipts)
        if (auto* const detail = createGsoapClone(receipt, context))
            details.push_back(detail);
    if (details.empty())
        return nullptr;
    auto* const wire = created(soap_new_ReportingTransactionSummaryMessages__ArrayOfReceiptDetail(context));
    // Only the pointers move into the wire array; the detail objects stay where the context
    // created them.
    wire->ReceiptDetail = std::move(details);
    return wire;
}

ReportingTransactionSummaryMessages__ReceiptDetail* createGsoapClone(const txn_storage::PaymentReceiptData& receipt,
                                                                     soap* context)
{
    // All three must be blank for the receipt to be dropped. One with order 0 and type 0 but some
    // text is still sent.
    if (receipt.generationOrder == 0 && receipt.receiptType == 0 && receipt.receiptData.empty())
        return nullptr;
    auto* const wire = created(soap_new_ReportingTransactionSummaryMessages__ReceiptDetail(context));
    wire->GenerationOrder = toHeapPtr(receipt.generationOrder, context);
    wire->ReceiptData = toHeapPtr(receipt.receiptData, context);
    wire->ReceiptType = toHeapPtr(receipt.receiptType, context);
    return wire;
}

ReportingTransactionSummaryMessages__ArrayOfPaymentSummary*
createGsoapClone(const std::vector<PaymentSummaryMessage>& payments, soap* context)
{
    if (payments.empty())
        return nullptr;
    auto* const wire = created(soap_new_ReportingTransactionSummaryMessages__ArrayOfPaymentSummary(context));
    wire->PaymentSummary.reserve(payments.size());
    // No null test is needed, unlike for receipts: the payment overload returns an object or
    // throws. The number of wire payments therefore equals the number of payments in the request.
    for (auto const& payment : payments)
        wire->PaymentSummary.push_back(createGsoapClone(payment, context));
    return wire;
}

// Each pointer in the result is optional and is tested before it is read. Fields that are absent
// keep what the default-constructed response holds.
TransactionSummaryResponse createTransactionSummaryResponse(const _Services__SubmitResponse& answer)
{
    TransactionSummaryResponse response;
    ReportingTransactionSummaryMessages__TransactionSummaryResponse const* const result = answer.SubmitResult;
    if (result == nullptr)
        return response;
    if (result->Reference != nullptr)
        response.setMerchantPaymentReference(*result->Reference);
    // The error code is the one field set whenever there is a result, so an answer without a code
    // reads as 0 and not as the default response's code.
    response.setErrorCode(result->ErrorCode != nullptr ? *result->ErrorCode : 0);
    // An empty message is treated like a missing one and does not overwrite the default text.
    if (result->ErrorMessage != nullptr && !result->ErrorMessage->empty())
        response.setErrorMessage(*result->ErrorMessage);
    if (result->ResponseTime != nullptr)
        response.setResponseTime(*result->ResponseTime);
    return response;
}

} // namespace ServerClient
