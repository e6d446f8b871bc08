#pragma once

#include <cstdint>

namespace TransactionProcessor::Payments
{

// How one payment of a transaction ended. A fixed 32-bit underlying type: stored payment
// records carry it as a plain number, which may have no enumerator.
enum class CompletionReason : std::int32_t
{
    Authorized = 1,
    Declined = 2,
    Void = 3,
    Canceled = 4
};

} // namespace TransactionProcessor::Payments
