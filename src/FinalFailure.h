#pragma once

#include <IExternalCommunicationsManager.h>

namespace ServerClient
{

// The gateway's code for an answer that another attempt or a bearer switch cannot mend.
constexpr int kNoFailureNotificationErrorCode = 99;

// Tells the host's communications manager that a request failed for good (the argument 0),
// unless the gateway's last code says the connection is not to blame.
void notifyFinalFailure(ExternalCommunications::IExternalCommunicationsManager& manager, int lastErrorCode);

} // namespace ServerClient
