/*
 * Describes the route a settled payment took as a plain value with member-wise equality, which the
 * settlement request stores as one optional part.
 */
#pragma once

#include <PaymentDeviceDetails.h>

#include <string>

namespace ServerClient
{

// The acquiring route and the terminal a settled payment went through.
struct EftSettlementPaymentChannelDetails
{
    int acquirerId = 0;
    std::string cardAcceptorNumber;
    TransactionProcessor::Payments::ElectronicFundsTransfer::PaymentDeviceDetails paymentDeviceDetails;
    int paymentChannelCounter = 0;
    int paymentChannelId = 0;
    int systemTraceAuditNumber = 0;
    std::string terminalIdentifier;
};

inline bool operator==(EftSettlementPaymentChannelDetails const& a, EftSettlementPaymentChannelDetails const& b)
{
    // A field added to the struct must be added here too, or two routes differing only in it would
    // compare equal; operator!= follows by itself. The device details are compared through their
    // own operator==.
    return a.acquirerId == b.acquirerId && a.cardAcceptorNumber == b.cardAcceptorNumber
        && a.paymentDeviceDetails == b.paymentDeviceDetails && a.paymentChannelCounter == b.paymentChannelCounter
        && a.paymentChannelId == b.paymentChannelId && a.systemTraceAuditNumber == b.systemTraceAuditNumber
        && a.terminalIdentifier == b.terminalIdentifier;
}
inline bool operator!=(EftSettlementPaymentChannelDetails const& a, EftSettlementPaymentChannelDetails const& b)
{
    return !(a == b);
}

} // namespace ServerClient
