#pragma once

#include <string>

namespace ServerClient
{

// The merchant token of a settled account-on-file payment.
struct EftSettlementTokenDetails
{
    std::string merchantTokenId;
};

inline bool operator==(EftSettlementTokenDetails const& a, EftSettlementTokenDetails const& b)
{
    return a.merchantTokenId == b.merchantTokenId;
}
inline bool operator!=(EftSettlementTokenDetails const& a, EftSettlementTokenDetails const& b) { return !(a == b); }

} // namespace ServerClient
