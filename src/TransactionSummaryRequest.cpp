/*
 * Keeps the request's state behind a pointer, so that code using the public class does not depend
 * on how the state is laid out. Every accessor forwards to the implementation object, which the
 * constructor creates and the request alone owns. A move hands that object over and leaves the
 * source without one; such a source may only be destroyed, assigned to or streamed.
 */
#include "TransactionSummaryRequest.h"

#include "LogMacros.h"
#include "TransactionSummaryRequestImpl.h"

namespace ServerClient
{

// The arguments pass straight through, and the payments are references to the caller's records,
// which must be alive during this call.
TransactionSummaryRequest::TransactionSummaryRequest(
    const txn_storage::TransactionSummary& summary,
    const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
    const std::vector<txn_storage::PaymentReceiptData>& receipts)
    : impl_(std::make_unique<TransactionSummaryRequestImpl>(summary, payments, receipts))
{
}

// The destructor and the moves are defaulted here and not in the class because std::unique_ptr
// needs the complete implementation type to delete it, and this file includes it.
TransactionSummaryRequest::~TransactionSummaryRequest() = default;
TransactionSummaryRequest::TransactionSummaryRequest(TransactionSummaryRequest&& other) noexcept = default;
// The state held before the assignment is destroyed, and references obtained from its getters end
// with it.
TransactionSummaryRequest& TransactionSummaryRequest::operator=(TransactionSummaryRequest&& other) noexcept = default;

unsigned TransactionSummaryRequest::getSendAttempt() const { return impl_->getSendAttempt(); }
void TransactionSummaryRequest::setSendAttempt(unsigned value) { impl_->setSendAttempt(value); }
int TransactionSummaryRequest::getCurrencyId() const { return impl_->getCurrencyId(); }
void TransactionSummaryRequest::setCurrencyId(int value) { impl_->setCurrencyId(value); }
int TransactionSummaryRequest::getPaymentChannelId() const { return impl_->getPaymentChannelId(); }
void TransactionSummaryRequest::setPaymentChannelId(int value) { impl_->setPaymentChannelId(value); }
// The reference points into the implementation object. It stays valid when the request is moved,
// since only the pointer changes hands, and a later setReceipt changes what it shows.
ElectronicReceipt const& TransactionSummaryRequest::getReceipt() const { return impl_->getReceipt(); }
void TransactionSummaryRequest::setReceipt(const ElectronicReceipt& value) { impl_->setReceipt(value); }
std::string const& TransactionSummaryRequest::getCardAcceptorReference() const { return impl_->getCardAcceptorReference(); }
void TransactionSummaryRequest::setCardAcceptorReference(const std::string& value)
{
    impl_->setCardAcceptorReference(value);
}
double TransactionSummaryRequest::getTotalAmount() const { return impl_->getTotalAmount(); }
void TransactionSummaryRequest::setTotalAmount(double value) { impl_->setTotalAmount(value); }
boost::posix_time::ptime TransactionSummaryRequest::getTransactionDate() const { return impl_->getTransactionDate(); }
void TransactionSummaryRequest::setTransactionDate(const boost::posix_time::ptime& value)
{
    impl_->setTransactionDate(value);
}
boost::uuids::uuid TransactionSummaryRequest::getTransactionId() const { return impl_->getTransactionId(); }
void TransactionSummaryRequest::setTransactionId(const boost::uuids::uuid& value) { impl_->setTransactionId(value); }
AuthenticationDetails const& TransactionSummaryRequest::getAuthDetails() const { return impl_->getAuthDetails(); }

// Traced with its own signature, as the implementation's is.
void TransactionSummaryRequest::setAuthDetails(const ServerClient::AuthenticationDetails& value)
{
    SC_LOG(0) << __PRETTY_FUNCTION__;
    impl_->setAuthDetails(value);
}

// Returns the list itself, not a copy. A call to setPayments can invalidate references and
// iterators to its elements.
std::vector<PaymentSummaryMessage> const& TransactionSummaryRequest::getPayments() const
{
    return impl_->getPayments();
}
void TransactionSummaryRequest::setPayments(const std::vector<PaymentSummaryMessage>& value)
{
    impl_->setPayments(value);
}
txn_storage::TransactionSummaryCompletionStatus TransactionSummaryRequest::getCompletionStatus() const
{
    return impl_->getCompletionStatus();
}
void TransactionSummaryRequest::setCompletionStatus(txn_storage::TransactionSummaryCompletionStatus value)
{
    impl_->setCompletionStatus(value);
}

// A moved-from request writes nothing at all, not even an empty object. This is the one place that
// tests the pointer; the accessors rely on it being set.
std::ostream& operator<<(std::ostream& out, const TransactionSummaryRequest& request)
{
    if (request.impl_)
        out << *request.impl_;
    return out;
}

} // namespace ServerClient
