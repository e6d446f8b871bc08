#pragma once

#include "ServerClientBlobH.h"

#include <AuthorizationBaseResponseMessage.h>

namespace ServerClient
{

// Copies the gateway's common answer fields into the host's response: Reference and
// ErrorMessage when present, ResponseTime when present, ErrorCode with 0 when absent (an
// answer that names no error is a success).
void copyBaseAnswer(ServerClientBlob::MessagingEntryPoint__BaseResponse const& answer,
                    TransactionProcessor::Payments::AuthorizationBaseResponseMessage& response);

} // namespace ServerClient
