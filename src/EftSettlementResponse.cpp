/*
 * Takes four common fields of an authorization answer over into a settlement response and prints
 * them on one line.
 */
#include "EftSettlementResponse.h"

namespace ServerClient
{

EftSettlementResponse::EftSettlementResponse(TransactionProcessor::Payments::AuthorizationBaseResponseMessage const& message)
    : merchantPaymentReference_(message.getMerchantPaymentReference()),
      errorCode_(message.getErrorCode()),
      errorMessage_(message.getErrorMessage()),
      responseTime_(message.getResponseTime())
{
}

// Puts the error message into the line as it is; logSettlementAnswerError goes through
// loggableGatewayForm instead.
std::ostream& operator<<(std::ostream& out, EftSettlementResponse const& response)
{
    return out << "MerchantPayment Reference : " << response.getMerchantPaymentReference()
               << ", ErrorCode : " << response.getErrorCode() << ", ErrorMessage : " << response.getErrorMessage()
               << ", ResponseTime : " << response.getResponseTime();
}

} // namespace ServerClient
