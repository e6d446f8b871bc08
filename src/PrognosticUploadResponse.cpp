/*
 * Streams an upload response as JSON through the shared base-response writer, under its own name.
 */
#include "PrognosticUploadResponse.h"

#include "BaseResponseJson.h"

namespace ServerClient
{

std::ostream& operator<<(std::ostream& out, PrognosticUploadResponse const& response)
{
    return writeBaseResponseJson(out, "PrognosticUploadResponse", response);
}

} // namespace ServerClient
