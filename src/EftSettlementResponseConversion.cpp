/*
 * Maps the gateway's Settle answer to the host's response, following optional elements only where
 * their pointers are set.
 */
#include "EftSettlementResponseConversion.h"

namespace ServerClient
{

EftSettlementResponse convertFromGsoapresponse(ServerClientBlob::_Services__SettleResponse const& response)
{
    EftSettlementResponse result;
    ServerClientBlob::SettlementEntryPoint__SettlementResponse const* const answer = response.SettleResult;
    if (answer == nullptr)
        return result;
    result.setErrorCode(answer->ErrorCode ? *answer->ErrorCode : 0);
    // An absent text or time leaves the value of the fresh result.
    if (answer->ErrorMessage)
        result.setErrorMessage(*answer->ErrorMessage);
    if (answer->ResponseTime)
        result.setResponseTime(*answer->ResponseTime);
    return result;
}

} // namespace ServerClient
