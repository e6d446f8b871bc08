#pragma once

#include <AuthorizationBaseResponseMessage.h>

namespace ServerClient
{

// What uploadLogEntryData gives the host: the default response after a final failure, otherwise
// the service's error code, reference and response time (not its message).
class LogEntryDataUploadResponse : public TransactionProcessor::Payments::AuthorizationBaseResponseMessage
{
};

} // namespace ServerClient
