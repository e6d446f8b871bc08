#pragma once

#include "EftSettlementResponse.h"
#include "IServerClient.h"

#include <IPayment.h>
#include <MerchantStoreSignature.h>

namespace ServerClient
{

// Settles one authorized EFT payment with the gateway. Failures come back in the response
// and the host's log, not as an exception (the online client's header says what little may
// still leave it; the offline client throws nothing).
class ISettlementServerClient : public IServerClient
{
public:
    ~ISettlementServerClient() override {}
    bool connect() override = 0;
    void disconnect() override = 0;
    virtual EftSettlementResponse settle(TransactionProcessor::Payments::IPayment const& payment,
                                         MerchantStoreSignature const& signature) = 0;
};

} // namespace ServerClient
