#pragma once

#include "AmountDetails.h"
#include "CardDetails.h"
#include "PaymentEnumerations.h"

#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string>

namespace TransactionProcessor::Payments
{

// What every payment of the host offers, whatever its kind. Only the identifier must be
// given; the other queries answer "no such data" (null records, zero, NotSet) for a kind
// of payment that has none, e.g. card data for cash.
class IPayment
{
public:
    virtual ~IPayment() = default;
    virtual std::string getId() const = 0;

    virtual boost::uuids::uuid getTransactionId() const { return boost::uuids::uuid{}; }
    virtual boost::posix_time::ptime getTransactionDateTimeUtc() const { return boost::posix_time::ptime(); }
    virtual std::shared_ptr<AmountDetails> getAmountDetails() const { return nullptr; }
    virtual std::shared_ptr<CardDetails> getCardDetails() const { return nullptr; }
    virtual CaptureModeType getCaptureMode() const { return CaptureModeType::NotSet; }
    virtual CardholderEngagementMethodType getCardholderEngagementMethod() const { return CardholderEngagementMethodType::NotSet; }
    virtual CardholderVerificationMethodType getCardholderVerificationMethod() const { return CardholderVerificationMethodType::NotSet; }
    virtual AuthorizationType getAuthorizationType() const { return AuthorizationType::Sale; }
    virtual int getMerchantDepartmentId() const { return 0; }
    virtual int getCountryId() const { return 0; }
    virtual std::string getMerchantReference() const { return {}; }
    virtual bool isReversalRequested() const { return false; }
    virtual PaymentStatus getStatus() const { return PaymentStatus::NotSet; }
    virtual RejectReasonType getRejectReason() const { return RejectReasonType::NotSet; }

    // The acquiring route the payment goes through.
    virtual int getAcquirerId() const { return 0; }
    virtual int getPaymentChannelId() const { return 0; }
    virtual int getPaymentChannelCounter() const { return 0; }
};

} // namespace TransactionProcessor::Payments
