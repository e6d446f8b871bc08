/*
 * Lets a host authorize one payment under a merchant's store signature without knowing which
 * client serves it.
 */
#pragma once

#include "IServerClient.h"

#include <AuthorizationResult.h>
#include <IPayment.h>
#include <MerchantStoreSignature.h>

namespace ServerClient
{

class IAuthorizationServerClient : public IServerClient
{
public:
    // Virtual through the base, so deleting by interface pointer runs the implementation's
    // destructor.
    ~IAuthorizationServerClient() override {}
    bool connect() override = 0;
    void disconnect() override = 0;
    virtual TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
    authorize(TransactionProcessor::Payments::IPayment const& payment, MerchantStoreSignature const& signature) = 0;
};

} // namespace ServerClient
