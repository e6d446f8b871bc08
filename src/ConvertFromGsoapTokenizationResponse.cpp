/*
 * Copies a Tokenize answer member by member into a fresh response, testing each pointer first
 * because the engine leaves absent elements null.
 */
#include "ConvertFromGsoapTokenizationResponse.h"

namespace ServerClient
{

using namespace ServerClientBlob;

TokenizationResponse convertFromGsoapresponse(_Services__TokenizeResponse const& response)
{
    TokenizationResponse result;
    TokenizationEntryPoint__TokenizeResponse const* const answer = response.TokenizeResult;
    if (answer == nullptr)
        return result;

    if (answer->Reference)
        result.setReference(*answer->Reference);
    // Replaces the default -1 even when no code came, so -1 in the result means that the result
    // element was missing or that the gateway itself sent -1.
    result.setErrorCode(answer->ErrorCode ? *answer->ErrorCode : 0);
    if (answer->ErrorMessage)
        result.setErrorMessage(*answer->ErrorMessage);
    if (answer->ResponseTime)
        result.setResponseTime(*answer->ResponseTime);
    if (answer->BaseCardSchemeId)
        result.setBaseCardSchemeId(*answer->BaseCardSchemeId);
    if (answer->MerchantTokenId)
        result.setMerchantTokenId(*answer->MerchantTokenId);
    if (answer->PanStarred)
        result.setStarredPan(*answer->PanStarred);
    return result;
}

} // namespace ServerClient
