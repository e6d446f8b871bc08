#pragma once

#include <AuthorizationBaseResponseMessage.h>

#include <ostream>

namespace ServerClient
{

// {"<className>":{"Reference":...,"ErrorCode":...,"ErrorMessage":...,"ResponseTime":...}}, the
// JSON form of an answer that carries nothing beyond the gateway's common answer fields.
std::ostream& writeBaseResponseJson(std::ostream& out, char const* className,
                                    TransactionProcessor::Payments::AuthorizationBaseResponseMessage const& response);

} // namespace ServerClient
