/*
 * Authorizes the host's payment with the offline client, then with the online one if the host has
 * an "authorization" endpoint, and prints each answer. Only the online result is written back to
 * host.payment. The settlement and transaction summary demos read it from there, so they have to
 * run after this one.
 */
#include "DemoHost.h"

#include <GsoapAuthorizationServerClient.h>
#include <SpuriousAuthorizationServerClient.h>

#include <iostream>
#include <string>

namespace
{
void printResult(std::string const& title, TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult const& result)
{
    std::cout << title << '\n'
              << "  outcome:          " << (result.hasError() ? "FAILED" : "APPROVED") << '\n'
              << "  error code:       " << result.getErrorCode() << '\n'
              << "  error message:    " << result.getErrorMessage() << '\n'
              << "  response code:    " << result.getResponseCode() << '\n'
              << "  auth code:        " << result.getAuthorizationCode() << '\n'
              << "  display text:     " << result.getCardAcceptorDisplayData() << '\n';
    // Card and channel details are optional parts of a result; a null pointer just leaves its line
    // out.
    if (auto const card = result.getCardDetails())
        std::cout << "  card:             " << card->getStarredPrimaryAccountNumber() << '\n';
    if (auto const channel = result.getPaymentChannelDetails())
        std::cout << "  STAN:             " << channel->getSystemTraceAuditNumber() << '\n';
}
} // namespace

bool demoAuthorization(DemoHost& host)
{
    ServerClient::SpuriousAuthorizationServerClient offline;
    printResult("Offline authorization client (connect() = " + std::string(offline.connect() ? "true" : "false") + "):",
                offline.authorize(host.payment, host.signature));

    std::string const endpoint = host.endpoint("authorization");
    // Having no endpoint counts as success, but no result is stored in the payment then.
    if (endpoint.empty())
        return true;
    ServerClient::GsoapAuthorizationServerClient online(host.manager, endpoint);
    online.connect();
    auto const result = online.authorize(host.payment, host.signature);
    online.disconnect();
    printResult("Online authorization at " + endpoint + ":", result);
    // Later steps (settlement) work on the authorized payment, as the terminal would.
    host.payment.setAuthorizationResult(
        std::make_shared<TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult>(result));
    // The result was stored even if it failed, so whoever reads it from the payment must test
    // hasError() as well as null.
    return !result.hasError();
}
