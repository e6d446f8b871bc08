/*
 * Asks for a merchant token for the host's payment, first from the offline client and then, given
 * a "tokenization" endpoint, from the online one. Both answers go through the same printing
 * function, and only the online one decides the return value. The host's payment is read but not
 * written back here, so no later demo depends on this one.
 */
#include "DemoHost.h"

#include <GsoapTokenizationServerClient.h>
#include <SpuriousTokenizationServerClient.h>

#include <iostream>
#include <string>

namespace
{
// The response's JSON form masks the merchant token; the demo shows only its length too.
void printResponse(std::string const& title, ServerClient::TokenizationResponse const& response)
{
    // The token is reduced to its length before printing, so a length of 0 shows an answer without
    // a token.
    std::cout << title << '\n'
              << "  outcome:          " << (response.hasError() ? "FAILED" : "TOKENIZED") << '\n'
              << "  token length:     " << response.getMerchantTokenId().size() << '\n'
              << "  card scheme id:   " << response.getBaseCardSchemeId() << '\n'
              << "  starred card:     " << response.getStarredPan() << '\n'
              << "  as JSON:\n"
              << response << '\n';
}
} // namespace

bool demoTokenization(DemoHost& host)
{
    ServerClient::SpuriousTokenizationServerClient offline;
    printResponse("Offline tokenization client (connect() = " + std::string(offline.connect() ? "true" : "false") +
                      "):",
                  offline.tokenize(host.payment, host.signature));

    std::string const endpoint = host.endpoint("tokenization");
    if (endpoint.empty())
        return true;
    ServerClient::GsoapTokenizationServerClient online(host.manager, endpoint);
    online.connect();
    auto const response = online.tokenize(host.payment, host.signature);
    // The response is a local object, so it can still be printed after the disconnect.
    online.disconnect();
    printResponse("Online tokenization at " + endpoint + ":", response);
    return !response.hasError();
}
