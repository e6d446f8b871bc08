/*
 * Answers the Log and Prognostic operations by giving two scripted services the same parts: an
 * envelope writer, a signature refusal and a reference generator. Both writers share one envelope
 * helper and differ in operation and result type. The router then picks a service by SOAP action.
 */
#include "RemoteStorageGatewayService.h"

namespace loopback
{
namespace
{
std::string remoteStorageEnvelope(std::string const& operation, std::string const& resultType,
                                  RemoteStorageAnswer const& answer, GatewayNamespaces const& namespaces)
{
    return dataContractAnswerEnvelope(operation, "b:" + resultType, {{"b", "Halvorex.Logging.RemoteStorage.Messages"}}, answer,
                                "", namespaces);
}

void refuseSignature(RemoteStorageAnswer& answer)
{
    answer.errorCode = kBadSignatureErrorCode;
    answer.errorMessage = "Signature verification failed";
}

// The prefix is copied but the counter is held by reference, so it must outlive the returned
// function. With next at 1, an empty reference becomes "log-1" and next turns 2; an answer that
// already has a reference uses up no number.
std::function<void(RemoteStorageAnswer&)> referencesCountingFrom(std::string const& prefix, int& next)
{
    return [prefix, &next](RemoteStorageAnswer& answer) {
        if (answer.reference.empty())
            answer.reference = prefix + std::to_string(next++);
    };
}
} // namespace

std::string logResponseEnvelope(RemoteStorageAnswer const& answer, GatewayNamespaces const& namespaces)
{
    return remoteStorageEnvelope("Log", "RemoteLogEntryResponse", answer, namespaces);
}

std::string prognosticResponseEnvelope(RemoteStorageAnswer const& answer, GatewayNamespaces const& namespaces)
{
    return remoteStorageEnvelope("Prognostic", "PrognosticResponse", answer, namespaces);
}

// log is initialised before prognostic, so only the latter may move namespaces.
RemoteStorageGatewayService::RemoteStorageGatewayService(std::string const& merchantKey, GatewayNamespaces namespaces)
    : log(merchantKey,
          {logResponseEnvelope, refuseSignature, referencesCountingFrom("log-", nextLogReference_)},
          namespaces),
      prognostic(merchantKey,
                 {prognosticResponseEnvelope, refuseSignature,
                  referencesCountingFrom("prognostic-", nextPrognosticReference_)},
                 std::move(namespaces))
{
}

std::function<GatewayReply(RecordedRequest const&)> RemoteStorageGatewayService::handler()
{
    return routeByOperation({{"Log", log.handler()}, {"Prognostic", prognostic.handler()}});
}

} // namespace loopback
