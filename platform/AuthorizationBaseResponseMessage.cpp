/*
 * Writes an answer's common head to a stream as labelled fields separated by spaces; it adds no
 * line end, so callers can append to it.
 */
#include "AuthorizationBaseResponseMessage.h"

namespace TransactionProcessor::Payments
{

std::ostream& operator<<(std::ostream& out, AuthorizationBaseResponseMessage const& message)
{
    return out << "MerchantPaymentReference: " << message.getMerchantPaymentReference()
               << " ErrorCode: " << message.getErrorCode()
               << " ErrorMessage: " << message.getErrorMessage()
               << " ResponseTime: " << message.getResponseTime();
}

} // namespace TransactionProcessor::Payments
