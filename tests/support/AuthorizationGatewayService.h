#pragma once

#include "GatewayNamespaces.h"
#include "ScriptedGatewayService.h"

#include <optional>
#include <string>

namespace loopback
{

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
    // What the gateway found, by the wire's names ("CardIssuer", "NotChecked", ...); empty: the
    // element is left out.
    std::string authEntity;
    std::string avsHouseNumberResult;
    std::string avsPostcodeResult;
    std::string cscResult;
};

// "AuthorizeResponse" in a SOAP 1.1 envelope, written as a data-contract SOAP service writes it.
std::string authorizeResponseEnvelope(AuthorizationAnswer const& answer,
                                      GatewayNamespaces const& namespaces = buildNamespaces());

// A gateway's authorization operation: checks each request's signature, answers with the next
// scripted answer (or approves, with a STAN of its own counting from 1), and keeps what it read.
class AuthorizationGatewayService : public ScriptedGatewayService<AuthorizationAnswer>
{
public:
    explicit AuthorizationGatewayService(std::string merchantKey, GatewayNamespaces namespaces = buildNamespaces());

private:
    int nextStan_ = 1;
};

} // namespace loopback
