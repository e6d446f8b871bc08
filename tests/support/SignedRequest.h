#pragma once

#include "GatewayNamespaces.h"
#include "RecordedRequest.h"

#include <optional>
#include <string>

namespace loopback
{

// What the gateway reads of any signed request: its SOAP action, the members every request
// message shares, and the authentication block, with the signature checked by recomputing it
// from the wire's own key id, time, request type and store id.
struct SignedRequestFacts
{
    bool parsed = false;
    std::string soapAction;
    std::optional<std::string> reference;
    std::optional<int> sendAttempt;
    std::optional<int> merchantSignatureKeyId;
    std::optional<std::string> requestDateTimeUtc;
    std::optional<std::string> requestType;
    std::optional<int> merchantStoreId;
    std::optional<std::string> signature;
    bool signatureValid = false;
    // Authorization only: the transaction's id, the same in every attempt.
    std::optional<std::string> transactionGuid;
};

SignedRequestFacts readSignedRequest(RecordedRequest const& request, std::string const& merchantKey,
                                     GatewayNamespaces const& namespaces = buildNamespaces());

// The operation a SOAP action names: its last path segment ("Authorize", "Settle", ...).
std::string operationOf(std::string const& soapAction);

} // namespace loopback
