#pragma once

#include <AuthorizationBaseResponseMessage.h>

namespace ServerClient
{

// What uploadPrognosticData gives the host: the default response after a final failure, otherwise
// the service's error code, message, reference and response time.
class PrognosticDataUploadResponse : public TransactionProcessor::Payments::AuthorizationBaseResponseMessage
{
};

} // namespace ServerClient
