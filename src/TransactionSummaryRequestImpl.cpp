#include "TransactionSummaryRequestImpl.h"

#include "LogMacros.h"

#include <CommonFunctions.h>
#include <CommonPaymentFunctions.h>

namespace ServerClient
{

// The trace lines are the functions' own signatures, so the parameter types are spelled out
// in full here: the compiler renders an alias by its own name.

TransactionSummaryRequestImpl::TransactionSummaryRequestImpl(
    const txn_storage::TransactionSummary& summary,
    const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
    const std::vector<txn_storage::PaymentReceiptData>& receipts)
    : currencyId_(summary.currencyId),
      paymentChannelId_(summary.paymentChannelId),
      receipt_(summary),
      cardAcceptorReference_(summary.cardAcceptorReference),
      totalAmount_(summary.totalAmount)
{
    SC_LOG(0) << __PRETTY_FUNCTION__;
    transactionDate_ = convertEpochToPtime(summary.transactionDate);
    transactionId_ = common::to_boost_uuid(summary.transactionId);
    payments_.reserve(payments.size());
    for (txn_storage::PaymentSummary const& payment : payments)
    {
        PaymentSummaryMessage message(payment);
        message.cacheCurrentPaymentReceipts(receipts);
        payments_.push_back(std::move(message));
    }
    completionStatus_ = summary.completionStatus;
}

void TransactionSummaryRequestImpl::setAuthDetails(const ServerClient::AuthenticationDetails& value)
{
    SC_LOG(0) << __PRETTY_FUNCTION__;
    authDetails_ = value;
}

} // namespace ServerClient
