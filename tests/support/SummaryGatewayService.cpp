/*
 * Supplies the summary operation's envelope writer, its refusal and a stamp that numbers answers
 * to the scripted service template, which runs the stamp first, then any refusal, then the writer.
 */
#include "SummaryGatewayService.h"

namespace loopback
{

std::string submitResponseEnvelope(SummaryAnswer const& answer, GatewayNamespaces const& namespaces)
{
    return dataContractAnswerEnvelope("Submit", "b:TransactionSummaryResponse",
                                {{"b", "Halvorex.Reporting.TransactionSummary.Messages"}}, answer, std::string(),
                                namespaces);
}

SummaryGatewayService::SummaryGatewayService(std::string merchantKey, GatewayNamespaces namespaces)
    : ScriptedGatewayService(std::move(merchantKey),
                             Rendering{submitResponseEnvelope,
                                       [](SummaryAnswer& answer) {
                                           answer.errorCode = kBadSignatureErrorCode;
                                           answer.errorMessage = "Signature verification failed";
                                       },
                                       [this](SummaryAnswer& answer) {
                                           // A scripted reference is kept and uses up no number;
                                           // otherwise answers get TS-1, TS-2 and so on, refused
                                           // ones included. The template calls this while holding
                                           // its mutex, so the counter needs no lock of its own.
                                           if (answer.reference.empty())
                                               answer.reference = "TS-" + std::to_string(nextReference_++);
                                       }},
                             std::move(namespaces))
{
}

} // namespace loopback
