#pragma once

#include <AuthorizationBaseResponseMessage.h>

#include <ostream>

namespace ServerClient
{

// The service's answer to one log upload attempt. A fresh one reports an error.
class LogUploadResponse : public TransactionProcessor::Payments::AuthorizationBaseResponseMessage
{
};

// {"LogUploadResponse":{"Reference":...,"ErrorCode":...,"ErrorMessage":...,"ResponseTime":...}}
// on one line, texts whole and JSON-escaped. May throw std::bad_alloc, and std::runtime_error
// ("rapidjson assertion failure: ...") should the JSON writer's preconditions fail.
std::ostream& operator<<(std::ostream& out, LogUploadResponse const& response);

} // namespace ServerClient
