#pragma once

#include "ServerClientBlobH.h"

#include <ElectronicReceipt.h>
#include <PaymentSummaryMessage.h>
#include <TransactionSummaryRequest.h>
#include <TransactionSummaryResponse.h>

#include <CompletionReason.h>
#include <PaymentReceiptData.h>
#include <TransactionSummaryCompletionStatus.h>

#include <vector>

// The transaction summary request as the wire objects of the Submit call, and the answer
// back. Every object and value is created in the given engine context and lives until the
// context frees its objects. A value that counts as "not set" gives null, so its element is
// left out; an enumeration number the wire does not have is logged at level 3 and left out.
// A failed engine allocation throws std::bad_alloc: nothing is dropped from a request that is
// still sent. The transaction's and the payments' dates are required: one the platform's time_t
// cannot carry refuses the whole request with std::out_of_range, logged at level 3 with the
// date's name and value first.
namespace ServerClient
{

// The Submit operation element holding the whole request.
ServerClientBlob::_Services__Submit* createGsoapRequest(const TransactionSummaryRequest& request, soap* context);

ServerClientBlob::ReportingTransactionSummaryMessages__TransactionSummaryCompletionStatus*
createGsoapClone(txn_storage::TransactionSummaryCompletionStatus status, soap* context);

ServerClientBlob::ReportingTransactionSummaryMessages__ElectronicReceiptSetting*
createGsoapClone(ElectronicReceiptSetting setting, soap* context);

ServerClientBlob::ReportingTransactionSummaryMessages__CompletionStatus*
createGsoapClone(TransactionProcessor::Payments::CompletionReason reason, soap* context);

// Null when the setting is not the wire's and both texts are empty. Setting 0 is sent.
ServerClientBlob::ReportingTransactionSummaryMessages__ElectronicReceipt*
createGsoapClone(const ElectronicReceipt& receipt, soap* context);

ServerClientBlob::ReportingTransactionSummaryMessages__PaymentSummary*
createGsoapClone(const PaymentSummaryMessage& message, soap* context);

// Null when no receipt carries anything.
ServerClientBlob::ReportingTransactionSummaryMessages__ArrayOfReceiptDetail*
createGsoapClone(const std::vector<txn_storage::PaymentReceiptData>& receipts, soap* context);

// Null when the receipt carries nothing: no generation order, no type, no text.
ServerClientBlob::ReportingTransactionSummaryMessages__ReceiptDetail*
createGsoapClone(const txn_storage::PaymentReceiptData& receipt, soap* context);

// Null when there are no payments.
ServerClientBlob::ReportingTransactionSummaryMessages__ArrayOfPaymentSummary*
createGsoapClone(const std::vector<PaymentSummaryMessage>& payments, soap* context);

// The host's default response when the answer holds no result (as after any engine
// failure); otherwise the result's values, a missing error code counting as success.
TransactionSummaryResponse createTransactionSummaryResponse(const ServerClientBlob::_Services__SubmitResponse& answer);

} // namespace ServerClient
