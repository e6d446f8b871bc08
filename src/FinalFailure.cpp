/*
 * Reports a failed request to the communications manager, unless the last code was 99.
 */
#include "FinalFailure.h"

namespace ServerClient
{

void notifyFinalFailure(ExternalCommunications::IExternalCommunicationsManager& manager, int const lastErrorCode)
{
    if (lastErrorCode != kNoFailureNotificationErrorCode)
        manager.reportFailure(0);
}

} // namespace ServerClient
