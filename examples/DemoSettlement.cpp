/*
 * Puts the host's payment up for settlement if its stored authorization succeeded, then settles it
 * offline and, given a "settlement" endpoint, online. The offline answer is only printed; the
 * online one decides the return value. The authorization demo has to run first, since it stores
 * the result that is tested here.
 */
#include "DemoHost.h"

#include <GsoapSettlementServerClient.h>
#include <SpuriousSettlementServerClient.h>

#include <iostream>
#include <string>

namespace
{
void printResponse(std::string const& title, ServerClient::EftSettlementResponse const& response)
{
    std::cout << title << '\n'
              << "  outcome:          " << (response.hasError() ? "FAILED" : "SETTLED") << '\n'
              << "  response:         " << response << '\n';
}

// The terminal puts a payment up for settlement once its authorization was approved; only
// then does the request ask the gateway to settle it.
void markApprovedPaymentForSettlement(TransactionProcessor::Payments::ElectronicFundsTransfer::Payment& payment)
{
    auto const authorization = payment.getAuthorizationResult();
    // The pointer is tested first because it may be null when no online authorization ran. In that
    // case, or after a failure, the status stays as it was.
    if (authorization && !authorization->hasError())
        payment.setStatus(TransactionProcessor::Payments::PaymentStatus::ReadyForSettlement);
}
} // namespace

bool demoSettlement(DemoHost& host)
{
    // Done before either client runs, so both are given the payment in the same state.
    markApprovedPaymentForSettlement(host.payment);

    ServerClient::SpuriousSettlementServerClient offline;
    printResponse("Offline settlement client (connect() = " + std::string(offline.connect() ? "true" : "false") + "):",
                  offline.settle(host.payment, host.signature));

    std::string const endpoint = host.endpoint("settlement");
    if (endpoint.empty())
        return true;
    ServerClient::GsoapSettlementServerClient online(host.manager, endpoint);
    online.connect();
    auto const response = online.settle(host.payment, host.signature);
    online.disconnect();
    printResponse("Online settlement at " + endpoint + ":", response);
    return !response.hasError();
}
