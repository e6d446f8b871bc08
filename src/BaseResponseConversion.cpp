/*
 * Overlays the answer on the response: an absent text or time leaves the earlier value in place.
 */
#include "BaseResponseConversion.h"

namespace ServerClient
{

void copyBaseAnswer(ServerClientBlob::MessagingEntryPoint__BaseResponse const& answer,
                    TransactionProcessor::Payments::AuthorizationBaseResponseMessage& response)
{
    if (answer.Reference)
        response.setMerchantPaymentReference(*answer.Reference);
    // Always written, so a response that held -1 ends at 0 when no code came.
    response.setErrorCode(answer.ErrorCode ? *answer.ErrorCode : 0);
    if (answer.ErrorMessage)
        response.setErrorMessage(*answer.ErrorMessage);
    if (answer.ResponseTime)
        response.setResponseTime(*answer.ResponseTime);
}

} // namespace ServerClient
