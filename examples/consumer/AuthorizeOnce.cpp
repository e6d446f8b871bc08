#include "AuthorizeOnce.h"

#include <GsoapAuthorizationServerClient.h>

#include <iostream>
#include <memory>

namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

bool authorizeOnce(ExternalCommunications::IExternalCommunicationsManager& manager, std::string const& url,
                   MerchantStoreSignature const& signature, Eft::Payment& payment)
{
    // Reads ./certs/cacert.pem now. The manager must outlive the client.
    ServerClient::GsoapAuthorizationServerClient client(manager, url);
    if (!client.connect()) // the manager could not bring up the link
        return false;
    // Up to three signed attempts while the answer reports an error.
    Eft::AuthorizationResult const result = client.authorize(payment, signature);
    client.disconnect();

    if (result.hasError()) // -1: no answer was read; the log says why
    {
        std::cout << "authorization failed: error code " << result.getErrorCode() << ", \""
                  << result.getErrorMessage() << "\"\n";
        return false;
    }
    std::cout << "authorization approved: response code " << result.getResponseCode() << ", auth code "
              << result.getAuthorizationCode() << ", display \"" << result.getCardAcceptorDisplayData() << "\"\n";
    // Settlement reads the approval from the payment.
    payment.setAuthorizationResult(std::make_shared<Eft::AuthorizationResult>(result));
    return true;
}
