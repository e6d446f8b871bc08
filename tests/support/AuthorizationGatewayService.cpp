#include "AuthorizationGatewayService.h"

#include <sstream>

namespace loopback
{

namespace
{
std::string elementUnlessEmpty(std::string const& name, std::string const& value)
{
    return value.empty() ? std::string() : textElement(name, value);
}
} // namespace

std::string authorizeResponseEnvelope(AuthorizationAnswer const& answer, GatewayNamespaces const& namespaces)
{
    std::ostringstream own;
    own << textElement("b:AuthCode", answer.authCode);
    if (!answer.authDateTimeUtc.empty())
        own << "<b:AuthDateTimeUtc>" << answer.authDateTimeUtc << "</b:AuthDateTimeUtc>";
    own << elementUnlessEmpty("b:AuthEntity", answer.authEntity)
        << elementUnlessEmpty("b:AvsHouseNumberResult", answer.avsHouseNumberResult)
        << elementUnlessEmpty("b:AvsPostcodeResult", answer.avsPostcodeResult);
    own << textElement("b:CardAcceptorDisplayData", answer.cardAcceptorDisplayData);
    if (!answer.panStarred.empty())
        own << "<b:CardDetails><b:CardSchemeId>1</b:CardSchemeId><b:PanStarred>" << escapeXml(answer.panStarred)
            << "</b:PanStarred></b:CardDetails>";
    own << elementUnlessEmpty("b:CscResult", answer.cscResult);
    own << textElement("b:EftPaymentId", answer.eftPaymentId);
    if (answer.stan != 0 || !answer.terminalId.empty())
    {
        own << "<b:PaymentChannel>";
        if (answer.stan != 0)
            own << "<c:Stan>" << answer.stan << "</c:Stan>";
        if (!answer.terminalId.empty())
            own << "<c:TerminalId>" << escapeXml(answer.terminalId) << "</c:TerminalId>";
        own << "</b:PaymentChannel>";
    }
    own << textElement("b:ResponseCode", answer.responseCode);

    BaseAnswer base;
    base.errorCode = answer.errorCode;
    base.errorMessage = answer.errorMessage;
    return dataContractAnswerEnvelope("Authorize", "b:EftResponse",
                                {{"b", "Halvorex.Eft.AuthorizationEntryPoint.Messages.Response"},
                                 {"c", "Halvorex.Eft.AuthorizationEntryPoint.Messages.Request"}},
                                base, own.str(), namespaces);
}

// The base is constructed before nextStan_, so the callable that captures this may run only once
// construction has finished.
AuthorizationGatewayService::AuthorizationGatewayService(std::string merchantKey, GatewayNamespaces namespaces)
    : ScriptedGatewayService(std::move(merchantKey),
                             Rendering{authorizeResponseEnvelope,
                                       [](AuthorizationAnswer& answer) {
                                           answer.errorCode = kBadSignatureErrorCode;
                                           answer.errorMessage = "Signature verification failed";
                                           answer.authCode.clear();
                                           answer.responseCode = "05";
                                       },
                                       [this](AuthorizationAnswer& answer) { answer.stan = nextStan_++; }},
                             std::move(namespaces))
{
}

} // namespace loopback
