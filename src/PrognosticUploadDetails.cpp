/*
 * Joins a device's id with its prognostic entries, ready for an upload request.
 */
#include "PrognosticUploadDetails.h"

namespace ServerClient
{

PrognosticUploadDetails::PrognosticUploadDetails(int const deviceId, Entries const& prognosticEntries)
    : deviceId(deviceId), prognosticEntries(prognosticEntries)
{
}

} // namespace ServerClient
