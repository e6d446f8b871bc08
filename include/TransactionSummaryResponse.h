#pragma once

#include <AuthorizationBaseResponseMessage.h>

#include <ostream>

namespace ServerClient
{

// The gateway's answer to one Submit attempt. A default one reports an error, as an attempt
// that got no answer does.
class TransactionSummaryResponse : public TransactionProcessor::Payments::AuthorizationBaseResponseMessage
{
public:
    TransactionSummaryResponse() = default;
    ~TransactionSummaryResponse() override = default;
};

// The JSON form, {"TransactionSummaryResponse":{...}} without white space. May throw
// std::bad_alloc and, on a fault inside RapidJSON, std::runtime_error
// "rapidjson assertion failure: ...".
std::ostream& operator<<(std::ostream& out, const TransactionSummaryResponse& response);

} // namespace ServerClient
