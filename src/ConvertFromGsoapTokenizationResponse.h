#pragma once

#include "ServerClientBlobH.h"

#include <TokenizationResponse.h>

namespace ServerClient
{

// The Tokenize answer in the library's terms. No result element gives the default response
// (error code -1); a result without an error code counts as a success (0). Absent members
// keep their defaults.
TokenizationResponse convertFromGsoapresponse(ServerClientBlob::_Services__TokenizeResponse const& response);

} // namespace ServerClient
