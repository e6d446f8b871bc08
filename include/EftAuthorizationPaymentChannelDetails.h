/*
 * Bundles the route and terminal data of a payment into one value that is copied and compared as a
 * whole.
 */
#pragma once

#include <PaymentDeviceDetails.h>

#include <string>

namespace ServerClient
{

// The acquiring route and the terminal a payment goes through.
struct EftAuthorizationPaymentChannelDetails
{
    int acquirerId = 0;
    std::string cardAcceptorNumber;
    TransactionProcessor::Payments::ElectronicFundsTransfer::PaymentDeviceDetails deviceDetails;
    int paymentChannelCounter = 0;
    int paymentChannelId = 0;
    int stan = 0;
    std::string terminalId;
};

// The terminal is compared through the operator== of PaymentDeviceDetails, so what counts as the
// same device is decided there; the other members are compared directly.
inline bool operator==(EftAuthorizationPaymentChannelDetails const& a, EftAuthorizationPaymentChannelDetails const& b)
{
    return a.acquirerId == b.acquirerId && a.cardAcceptorNumber == b.cardAcceptorNumber
        && a.deviceDetails == b.deviceDetails && a.paymentChannelCounter == b.paymentChannelCounter
        && a.paymentChannelId == b.paymentChannelId && a.stan == b.stan && a.terminalId == b.terminalId;
}
inline bool operator!=(EftAuthorizationPaymentChannelDetails const& a, EftAuthorizationPaymentChannelDetails const& b)
{
    return !(a == b);
}

} // namespace ServerClient
