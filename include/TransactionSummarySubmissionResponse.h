#pragma once

#include <AuthorizationBaseResponseMessage.h>

namespace ServerClient
{

// What a transaction summary submission gives the host. A default one reports an error: it
// is what the host gets unless the gateway's last answer succeeded.
class TransactionSummarySubmissionResponse : public TransactionProcessor::Payments::AuthorizationBaseResponseMessage
{
public:
    TransactionSummarySubmissionResponse() = default;
    ~TransactionSummarySubmissionResponse() override = default;
};

} // namespace ServerClient
