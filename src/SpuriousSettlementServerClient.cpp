/*
 * A settlement client that contacts no gateway: connect reports failure, and settle ignores its
 * arguments and returns a default-constructed response.
 */
#include "SpuriousSettlementServerClient.h"

namespace ServerClient
{

bool SpuriousSettlementServerClient::connect() { return false; }

void SpuriousSettlementServerClient::disconnect() {}

EftSettlementResponse SpuriousSettlementServerClient::settle(TransactionProcessor::Payments::IPayment const&,
                                                             MerchantStoreSignature const&)
{
    return EftSettlementResponse();
}

} // namespace ServerClient
