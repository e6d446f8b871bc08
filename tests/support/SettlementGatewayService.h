#pragma once

#include "GatewayNamespaces.h"
#include "ScriptedGatewayService.h"

#include <optional>
#include <string>

namespace loopback
{

// What a settlement answer carries, as far as tests and the demo vary it.
struct SettlementAnswer
{
    std::optional<int> errorCode = 0; // no value: the element is left out
    std::string errorMessage;
    double responseTime = 0.125;
    // False: "SettleResponse" holds no "SettleResult" at all.
    bool withResult = true;
};

// "SettleResponse" in a SOAP 1.1 envelope, written as a data-contract SOAP service writes it.
std::string settleResponseEnvelope(SettlementAnswer const& answer,
                                   GatewayNamespaces const& namespaces = buildNamespaces());

// A gateway's settlement operation: checks each request's signature, answers with the next
// scripted answer (or settles), and keeps what it read.
class SettlementGatewayService : public ScriptedGatewayService<SettlementAnswer>
{
public:
    explicit SettlementGatewayService(std::string merchantKey, GatewayNamespaces namespaces = buildNamespaces());
};

} // namespace loopback
