#pragma once

#include "GatewayNamespaces.h"
#include "ScriptedGatewayService.h"

#include <optional>
#include <string>

namespace loopback
{

// What a tokenization answer carries, as far as tests and the demo vary it.
struct TokenizationAnswer
{
    BaseAnswer base;
    // False: the TokenizeResponse element holds no TokenizeResult at all.
    bool hasResult = true;
    std::optional<int> baseCardSchemeId = 2; // no value: the element is left out
    std::string merchantTokenId = "MTK-7F3A9C21E4B86D05";
    std::string panStarred = "************0119";
};

// "TokenizeResponse" in a SOAP 1.1 envelope, written as a data-contract SOAP service writes it.
std::string tokenizeResponseEnvelope(TokenizationAnswer const& answer,
                                     GatewayNamespaces const& namespaces = buildNamespaces());

// A gateway's tokenization operation: checks each request's signature, answers with the next
// scripted answer (or issues a token), and keeps what it read.
class TokenizationGatewayService : public ScriptedGatewayService<TokenizationAnswer>
{
public:
    explicit TokenizationGatewayService(std::string merchantKey, GatewayNamespaces namespaces = buildNamespaces());
};

} // namespace loopback
