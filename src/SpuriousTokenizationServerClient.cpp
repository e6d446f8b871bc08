/*
 * A tokenization client that contacts no gateway: connect reports failure, and tokenize ignores
 * its arguments and returns a default-constructed response.
 */
#include "SpuriousTokenizationServerClient.h"

namespace ServerClient
{

bool SpuriousTokenizationServerClient::connect() { return false; }

void SpuriousTokenizationServerClient::disconnect() {}

TokenizationResponse SpuriousTokenizationServerClient::tokenize(TransactionProcessor::Payments::IPayment const&,
                                                                MerchantStoreSignature const&)
{
    return TokenizationResponse();
}

} // namespace ServerClient
