// The one part of this terminal's payment model that is not inline in its headers.
#include <AuthorizationBaseResponseMessage.h>

std::ostream& TransactionProcessor::Payments::operator<<(std::ostream& out, AuthorizationBaseResponseMessage const& message)
{
    return out << "error " << message.getErrorCode() << " (" << message.getErrorMessage() << ") for "
               << message.getMerchantPaymentReference();
}
