#pragma once

#include <cstdint>

namespace txn_storage
{

// How far a stored transaction got. A fixed 32-bit underlying type: the value comes from the
// transaction store, which may hold numbers that have no enumerator.
enum class TransactionSummaryCompletionStatus : std::int32_t
{
    InProgress = 1,
    Complete = 2,
    Canceled = 3,
    Abandon = 4
};

} // namespace txn_storage
