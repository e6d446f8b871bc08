/*
 * Turns a settlement answer into a "SettleResponse" envelope and hands that writer, with a refusal
 * for bad signatures, to the scripted service template, which runs the refusal before the writer.
 */
#include "SettlementGatewayService.h"

namespace loopback
{

std::string settleResponseEnvelope(SettlementAnswer const& answer, GatewayNamespaces const& namespaces)
{
    if (!answer.withResult)
        return "<s:Envelope xmlns:s=\"" + soap11EnvelopeNamespace() + "\"><s:Body><SettleResponse xmlns=\"" +
               escapeXml(namespaces.service) + "\"/></s:Body></s:Envelope>";
    // Only three members are copied, so reference keeps its empty default and is written as nil.
    BaseAnswer base;
    base.errorCode = answer.errorCode;
    base.errorMessage = answer.errorMessage;
    base.responseTime = answer.responseTime;
    return dataContractAnswerEnvelope("Settle", "b:SettlementResponse", {{"b", "Halvorex.Eft.SettlementEntryPoint"}}, base,
                                "", namespaces);
}

SettlementGatewayService::SettlementGatewayService(std::string merchantKey, GatewayNamespaces namespaces)
    : ScriptedGatewayService(std::move(merchantKey),
                             Rendering{settleResponseEnvelope,
                                       [](SettlementAnswer& answer) {
                                           // A scripted answer may have switched the result off,
                                           // and the envelope writer would then leave out the
                                           // error code and message set below.
                                           answer.withResult = true;
                                           answer.errorCode = kBadSignatureErrorCode;
                                           answer.errorMessage = "Signature verification failed";
                                       },
                                       {}},
                             std::move(namespaces))
{
}

} // namespace loopback
