#pragma once

#include "IServerClient.h"
#include "TokenizationResponse.h"

#include <IPayment.h>
#include <MerchantStoreSignature.h>

namespace ServerClient
{

// Exchanges a payment card's encrypted data for a merchant token, the card scheme and the
// starred card number.
class ITokenizationServerClient : public IServerClient
{
public:
    ~ITokenizationServerClient() override {}
    bool connect() override = 0;
    void disconnect() override = 0;
    virtual TokenizationResponse tokenize(TransactionProcessor::Payments::IPayment const& payment,
                                          MerchantStoreSignature const& signature) = 0;
};

} // namespace ServerClient
