#pragma once

#include "EftPaymentEnumerations.h"

namespace TransactionProcessor::Payments::ElectronicFundsTransfer
{

// One request to reverse the payment: why, and the trace number the reversal itself travels under.
class ReversalDetails
{
public:
    ReversalDetails() = default;
    ReversalDetails(ReversalReason reason, int systemTraceAuditNumber)
        : reason_(reason), systemTraceAuditNumber_(systemTraceAuditNumber)
    {
    }

    ReversalReason getReason() const { return reason_; }
    int getSystemTraceAuditNumber() const { return systemTraceAuditNumber_; }

    void setReason(ReversalReason reason) { reason_ = reason; }
    void setSystemTraceAuditNumber(int stan) { systemTraceAuditNumber_ = stan; }

private:
    ReversalReason reason_ = ReversalReason::NotSet;
    int systemTraceAuditNumber_ = 0;
};

} // namespace TransactionProcessor::Payments::ElectronicFundsTransfer
