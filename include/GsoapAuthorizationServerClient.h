#pragma once

#include "GsoapAuthorizationProxy.h"
#include "IAuthorizationServerClient.h"

#include <IExternalCommunicationsManager.h>

#include <string>

namespace ServerClient
{

// Online authorization over the gateway's SOAP service: up to three signed attempts while the
// answer reports an error. The host owns the communications manager and keeps it alive as
// long as the client.
//
// What may leave each function:
//  - The constructor: std::bad_alloc.
//  - connect() and disconnect(): std::bad_alloc, and whatever the manager's operation throws.
//  - authorize(): every std::exception raised inside is logged and the result returned as it
//    stands. What passes on: whatever the payment's getId() throws (asked before anything
//    else, for the result), an exception that is no std::exception (a bare boost::exception,
//    say) from the payment's queries or the manager's reportFailure, and std::bad_alloc should
//    memory run out while a failure is being logged.
class GsoapAuthorizationServerClient : public IAuthorizationServerClient
{
public:
    GsoapAuthorizationServerClient(ExternalCommunications::IExternalCommunicationsManager& manager,
                                   std::string const& endpointUrl);
    ~GsoapAuthorizationServerClient() override;
    GsoapAuthorizationServerClient(GsoapAuthorizationServerClient const&) = delete;
    GsoapAuthorizationServerClient& operator=(GsoapAuthorizationServerClient const&) = delete;

    bool connect() override;
    void disconnect() override;
    TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
    authorize(TransactionProcessor::Payments::IPayment const& payment, MerchantStoreSignature const& signature) override;

private:
    ExternalCommunications::IExternalCommunicationsManager& manager;
    GsoapAuthorizationProxy proxy;
};

} // namespace ServerClient
