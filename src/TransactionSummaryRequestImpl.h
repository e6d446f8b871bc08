/*
 * Holds the values of one transaction summary request as plain members with simple accessors. The
 * constructor fills them from the stored summary, its payments and their receipts; the send
 * attempt and the authentication details are not among these and are supplied through their
 * setters. The setters check nothing, so an unusual value is noticed only when the request is
 * converted or printed.
 */
#pragma once

#include <TransactionSummaryRequest.h>

#include <cstdint>

namespace ServerClient
{

// The state behind TransactionSummaryRequest; its accessors are the outer class's.
class TransactionSummaryRequestImpl
{
public:
    // The whole receipt list is offered to the message of every payment, so callers need not sort
    // receipts by payment first. Payments keep the order in which they are given.
    TransactionSummaryRequestImpl(const txn_storage::TransactionSummary& summary,
                                  const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
                                  const std::vector<txn_storage::PaymentReceiptData>& receipts);

    unsigned getSendAttempt() const { return sendAttempt_; }
    void setSendAttempt(unsigned value) { sendAttempt_ = value; }
    int getCurrencyId() const { return currencyId_; }
    void setCurrencyId(int value) { currencyId_ = value; }
    int getPaymentChannelId() const { return paymentChannelId_; }
    void setPaymentChannelId(int value) { paymentChannelId_ = value; }
    ElectronicReceipt const& getReceipt() const { return receipt_; }
    void setReceipt(const ElectronicReceipt& value) { receipt_ = value; }
    std::string const& getCardAcceptorReference() const { return cardAcceptorReference_; }
    void setCardAcceptorReference(const std::string& value) { cardAcceptorReference_ = value; }
    double getTotalAmount() const { return totalAmount_; }
    void setTotalAmount(double value) { totalAmount_ = value; }
    boost::posix_time::ptime getTransactionDate() const { return transactionDate_; }
    void setTransactionDate(const boost::posix_time::ptime& value) { transactionDate_ = value; }
    boost::uuids::uuid getTransactionId() const { return transactionId_; }
    void setTransactionId(const boost::uuids::uuid& value) { transactionId_ = value; }
    AuthenticationDetails const& getAuthDetails() const { return authDetails_; }
    void setAuthDetails(const ServerClient::AuthenticationDetails& value);
    std::vector<PaymentSummaryMessage> const& getPayments() const { return payments_; }
    // Replaces the complete list, including the receipts that the constructor attached to the
    // earlier messages.
    void setPayments(const std::vector<PaymentSummaryMessage>& value) { payments_ = value; }
    txn_storage::TransactionSummaryCompletionStatus getCompletionStatus() const { return completionStatus_; }
    void setCompletionStatus(txn_storage::TransactionSummaryCompletionStatus value) { completionStatus_ = value; }

private:
    // Stays 0 until the setter is called; nothing in this class counts attempts.
    std::uint32_t sendAttempt_ = 0;
    // This, the channel and the total amount have no default value, so any further constructor has
    // to set them.
    int currencyId_;
    int paymentChannelId_;
    ElectronicReceipt receipt_;
    std::string cardAcceptorReference_;
    double totalAmount_;
    // Holds boost's not-a-date-time until the constructor's body assigns the summary's date.
    boost::posix_time::ptime transactionDate_;
    boost::uuids::uuid transactionId_{};
    // Default-constructed until setAuthDetails is called, which therefore has to happen before the
    // request is sent.
    AuthenticationDetails authDetails_;
    std::vector<PaymentSummaryMessage> payments_;
    txn_storage::TransactionSummaryCompletionStatus completionStatus_{};
};

// The JSON form: {"TransactionSummaryRequest":{...}} without white space.
std::ostream& operator<<(std::ostream& out, const TransactionSummaryRequestImpl& request);

} // namespace ServerClient
