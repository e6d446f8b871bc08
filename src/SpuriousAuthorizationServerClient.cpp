/*
 * An authorization client that contacts no gateway: connect reports failure, disconnect does
 * nothing, and authorize ignores its arguments and returns a default-constructed result.
 */
#include "SpuriousAuthorizationServerClient.h"

namespace ServerClient
{

bool SpuriousAuthorizationServerClient::connect() { return false; }

void SpuriousAuthorizationServerClient::disconnect() {}

TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
SpuriousAuthorizationServerClient::authorize(TransactionProcessor::Payments::IPayment const&, MerchantStoreSignature const&)
{
    return TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult();
}

} // namespace ServerClient
