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
// The host's logger, where it is named below, is GetGlobalLogConfig, read before every line, and
// LOG for each line the threshold lets through; what a log sink throws never leaves, since the
// EntryWrapper that hands it the line drops it.
//  - The constructor: std::bad_alloc; whatever the host's gsoap::setGsoapDefaultTimeouts
//    throws; and, when the TLS set-up fails, whatever the host's logger throws for the
//    level-0 line "GsoapAuthorizationProxy SSL error".
//  - connect() and disconnect(): std::bad_alloc, whatever the host's logger throws for the
//    level-2 line that names the call, and whatever the manager's operation throws.
//  - authorize(): every std::exception raised inside is logged through the host's LogException
//    and the result returned as it stands. What passes on:
//     - whatever the payment's getId() throws (asked before anything else, for the result), and
//       std::bad_alloc for the result's copy of the id;
//     - an exception that is no std::exception (a bare boost::exception, say) from the host's
//       code the client calls: the payment's queries; the functions the request is built with
//       (common::lowestDenominationToDouble, server_client::common::checkCvmr, toHexString) and
//       signed with (formatDateTime, generateHmac256, base64_encode); the logger, and the
//       LogException of a request conversion that logs its own failure; the manager's
//       reportFailure;
//     - from the exchange, what the proxy lets through: an exception that is neither a
//       std::exception nor a boost::exception (GsoapAuthorizationProxy::authorize);
//     - whatever LogException throws while it logs a failure, and std::bad_alloc should memory
//       run out meanwhile.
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
