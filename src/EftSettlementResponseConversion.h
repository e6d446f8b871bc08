#pragma once

#include "ServerClientBlobH.h"

#include <EftSettlementResponse.h>

namespace ServerClient
{

// The gateway's Settle answer as the host's response. Without a result element the response
// keeps its "not answered" error -1; a result without an error code is a success. The
// answer's reference is not read: the merchant payment reference stays empty.
EftSettlementResponse convertFromGsoapresponse(ServerClientBlob::_Services__SettleResponse const& response);

} // namespace ServerClient
