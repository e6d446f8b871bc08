#pragma once

#include "GatewayNamespaces.h"
#include "ScriptedGatewayService.h"

#include <string>

namespace loopback
{

// What a transaction summary answer carries: the members every answer shares, nothing more.
struct SummaryAnswer : BaseAnswer
{
};

// "SubmitResponse" in a SOAP 1.1 envelope, written as a data-contract SOAP service writes it.
std::string submitResponseEnvelope(SummaryAnswer const& answer, GatewayNamespaces const& namespaces = buildNamespaces());

// A gateway's transaction summary operation: checks each request's signature, answers with the
// next scripted answer (or accepts the summary under a reference of its own, counting from 1),
// and keeps what it read.
class SummaryGatewayService : public ScriptedGatewayService<SummaryAnswer>
{
public:
    explicit SummaryGatewayService(std::string merchantKey, GatewayNamespaces namespaces = buildNamespaces());

private:
    int nextReference_ = 1;
};

} // namespace loopback
