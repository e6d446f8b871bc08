#pragma once

#include "AuthenticationDetails.h"
#include "ElectronicReceipt.h"
#include "PaymentSummaryMessage.h"

#include <PaymentReceiptData.h>
#include <PaymentSummary.h>
#include <TransactionSummary.h>
#include <TransactionSummaryCompletionStatus.h>

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ServerClient
{

class TransactionSummaryRequestImpl;

// The report of one finished transaction, independent of the wire: built once from the
// host's transaction store records (copied, nothing refers back into them), given the attempt
// number and freshly signed authentication details before each send, then converted into the
// wire message.
//
// Move-only. A request carries every receipt text of the transaction and lives for one
// submission, so a copy would only ever be an accident; moving lets a host build it in a
// helper and hand it on. A moved-from request may only be destroyed, assigned to or streamed
// (it writes nothing).
class TransactionSummaryRequest
{
public:
    // Chooses each payment's receipts from `receipts` by payment id, in list order. With the
    // log threshold at 0 it traces the signatures of the constructors and of the receipt
    // choice. Throws std::bad_alloc, and passes on whatever the host's code it calls throws:
    // convertEpochToPtime and common::to_boost_uuid for the transaction's date and id, and the
    // logger (GetGlobalLogConfig, and LOG for the trace lines).
    TransactionSummaryRequest(const txn_storage::TransactionSummary& summary,
                              const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
                              const std::vector<txn_storage::PaymentReceiptData>& receipts);
    ~TransactionSummaryRequest();
    TransactionSummaryRequest(TransactionSummaryRequest&& other) noexcept;
    TransactionSummaryRequest& operator=(TransactionSummaryRequest&& other) noexcept;
    TransactionSummaryRequest(TransactionSummaryRequest const&) = delete;
    TransactionSummaryRequest& operator=(TransactionSummaryRequest const&) = delete;

    unsigned getSendAttempt() const;
    void setSendAttempt(unsigned value);
    int getCurrencyId() const;
    void setCurrencyId(int value);
    int getPaymentChannelId() const;
    void setPaymentChannelId(int value);
    ElectronicReceipt const& getReceipt() const;
    void setReceipt(const ElectronicReceipt& value);
    std::string const& getCardAcceptorReference() const;
    void setCardAcceptorReference(const std::string& value);
    double getTotalAmount() const;
    void setTotalAmount(double value);
    boost::posix_time::ptime getTransactionDate() const;
    void setTransactionDate(const boost::posix_time::ptime& value);
    boost::uuids::uuid getTransactionId() const;
    void setTransactionId(const boost::uuids::uuid& value);
    AuthenticationDetails const& getAuthDetails() const;
    // Traces its signature at level 0 (and the implementation its own).
    void setAuthDetails(const ServerClient::AuthenticationDetails& value);
    std::vector<PaymentSummaryMessage> const& getPayments() const;
    void setPayments(const std::vector<PaymentSummaryMessage>& value);
    txn_storage::TransactionSummaryCompletionStatus getCompletionStatus() const;
    void setCompletionStatus(txn_storage::TransactionSummaryCompletionStatus value);

    // The JSON form, one line without white space. The signature and the cardholder's contact
    // data appear only as their lengths. May throw std::bad_alloc; on a fault inside RapidJSON,
    // std::runtime_error "rapidjson assertion failure: ..."; and whatever the host's
    // convertPtimeToEpoch throws for the times it writes.
    friend std::ostream& operator<<(std::ostream& out, const TransactionSummaryRequest& request);

private:
    std::unique_ptr<TransactionSummaryRequestImpl> impl_;
};

} // namespace ServerClient
