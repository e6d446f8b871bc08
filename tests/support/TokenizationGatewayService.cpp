/*
 * Writes tokenization answers as "TokenizeResponse" envelopes and gives the scripted service
 * template that writer together with a refusal that strips the token data.
 */
#include "TokenizationGatewayService.h"

#include "GatewayReply.h"

#include <sstream>

namespace loopback
{

std::string tokenizeResponseEnvelope(TokenizationAnswer const& answer, GatewayNamespaces const& namespaces)
{
    // Without a result there is nowhere to put members, so the error code and token data are not
    // written.
    if (!answer.hasResult)
        return "<s:Envelope xmlns:s=\"" + soap11EnvelopeNamespace() + "\"><s:Body><TokenizeResponse xmlns=\"" +
               escapeXml(namespaces.service) + "\"/></s:Body></s:Envelope>";

    std::ostringstream own;
    // The classic locale keeps digit grouping out of the scheme id: 1234 must not become 1,234
    // under another global locale.
    own.imbue(std::locale::classic());
    if (answer.baseCardSchemeId)
        own << "<b:BaseCardSchemeId>" << *answer.baseCardSchemeId << "</b:BaseCardSchemeId>";
    // Empty texts become nil elements rather than being left out, unlike the scheme id. The b:
    // prefix used here must match the one declared in the call below.
    own << textElement("b:MerchantTokenId", answer.merchantTokenId) << textElement("b:PanStarred", answer.panStarred);
    return dataContractAnswerEnvelope("Tokenize", "b:TokenizeResponse", {{"b", "Halvorex.Tokenization.EntryPoint"}},
                                answer.base, own.str(), namespaces);
}

TokenizationGatewayService::TokenizationGatewayService(std::string merchantKey, GatewayNamespaces namespaces)
    : ScriptedGatewayService(std::move(merchantKey),
                             Rendering{tokenizeResponseEnvelope,
                                       [](TokenizationAnswer& answer) {
                                           answer.base.errorCode = kBadSignatureErrorCode;
                                           answer.base.errorMessage = "Signature verification failed";
                                           // The answer starts with a sample token and card number
                                           // by default, so both are emptied to make a refusal
                                           // carry nil in their place.
                                           answer.merchantTokenId.clear();
                                           answer.panStarred.clear();
                                       },
                                       {}},
                             std::move(namespaces))
{
}

} // namespace loopback
