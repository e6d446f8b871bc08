#pragma once

#include "GatewayReply.h"
#include "RecordedRequest.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace loopback
{

// The deployment's namespaces, as the library was built with them.
struct GatewayNamespaces
{
    std::string service;
    std::string dataContractBase;

    std::string area(std::string const& path) const { return dataContractBase + "/" + path; }
};

GatewayNamespaces buildNamespaces();

// What the gateway reads of one signed request, with the signature checked by recomputing it
// from the wire's own key id, time, request type and store id.
struct SignedRequestFacts
{
    bool parsed = false;
    std::string soapAction;
    std::optional<int> sendAttempt;
    std::optional<std::string> transactionGuid;
    std::optional<int> merchantSignatureKeyId;
    std::optional<std::string> requestDateTimeUtc;
    std::optional<std::string> requestType;
    std::optional<int> merchantStoreId;
    std::optional<std::string> signature;
    bool signatureValid = false;
};

SignedRequestFacts readSignedAuthorizationRequest(RecordedRequest const& request, std::string const& merchantKey,
                                                  GatewayNamespaces const& namespaces = buildNamespaces());

// What an authorization answer carries, as far as tests and the demo vary it.
struct AuthorizationAnswer
{
    std::optional<int> errorCode = 0; // no value: the element is left out
    std::string errorMessage;
    std::string authCode = "A1B2C3";
    std::string responseCode = "00";
    std::string eftPaymentId;
    std::string panStarred = "************0119";
    std::string cardAcceptorDisplayData = "APPROVED";
    int stan = 0;
    std::string terminalId;
    std::string authDateTimeUtc = "2026-12-27T12:00:00Z";
};

// "AuthorizeResponse" in a SOAP 1.1 envelope, written as a .NET service writes it: default
// namespace on the operation elements, prefixes of its own, i:nil for empty members.
std::string authorizeResponseEnvelope(AuthorizationAnswer const& answer,
                                      GatewayNamespaces const& namespaces = buildNamespaces());

// A gateway's authorization operation: checks each request's signature, answers with the next
// scripted answer (or approves), and keeps what it read. Use handler() as the gateway's handler.
class AuthorizationGatewayService
{
public:
    explicit AuthorizationGatewayService(std::string merchantKey,
                                         GatewayNamespaces namespaces = buildNamespaces());

    void script(AuthorizationAnswer answer);
    // Requests whose signature does not verify are answered with this error code.
    static constexpr int kBadSignatureErrorCode = 401;

    GatewayReply answer(RecordedRequest const& request);
    std::vector<SignedRequestFacts> seen() const;

private:
    std::string const merchantKey_;
    GatewayNamespaces const namespaces_;
    mutable std::mutex mutex_;
    std::deque<AuthorizationAnswer> script_;
    std::vector<SignedRequestFacts> seen_;
    int nextStan_ = 1;
};

} // namespace loopback
