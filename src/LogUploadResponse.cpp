/*
 * Prints a log upload's answer by passing it to the shared base-response JSON writer.
 */
#include "LogUploadResponse.h"

#include "BaseResponseJson.h"

namespace ServerClient
{

std::ostream& operator<<(std::ostream& out, LogUploadResponse const& response)
{
    return writeBaseResponseJson(out, "LogUploadResponse", response);
}

} // namespace ServerClient
