#pragma once

#include "GatewayNamespaces.h"
#include "GatewayReply.h"
#include "RecordedRequest.h"
#include "ScriptedGatewayService.h"

#include <functional>
#include <string>

namespace loopback
{

// What a remote storage answer carries: the members every answer has, nothing of its own.
struct RemoteStorageAnswer : BaseAnswer
{
};

// "LogResponse" and "PrognosticResponse" in a SOAP 1.1 envelope, written as a data-contract SOAP service
// writes them.
std::string logResponseEnvelope(RemoteStorageAnswer const& answer, GatewayNamespaces const& namespaces = buildNamespaces());
std::string prognosticResponseEnvelope(RemoteStorageAnswer const& answer,
                                       GatewayNamespaces const& namespaces = buildNamespaces());

// The gateway's remote storage contract: Log and Prognostic, each checking every request's
// signature and answering with its next scripted answer, or else storing the upload under a
// reference of its own ("log-1", "prognostic-1", ...). A scripted answer without a reference
// gets one too.
class RemoteStorageGatewayService
{
public:
    explicit RemoteStorageGatewayService(std::string const& merchantKey, GatewayNamespaces namespaces = buildNamespaces());

    // Both operations, routed by the SOAP action.
    std::function<GatewayReply(RecordedRequest const&)> handler();

private:
    // Before the operations, which count with them.
    int nextLogReference_ = 1;
    int nextPrognosticReference_ = 1;

public:
    ScriptedGatewayService<RemoteStorageAnswer> log;
    ScriptedGatewayService<RemoteStorageAnswer> prognostic;
};

} // namespace loopback
