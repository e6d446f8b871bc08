#pragma once

#include <string>

namespace ServerClient
{

// The merchant token of an account-on-file payment.
struct EftAuthorizationTokenDetails
{
    std::string merchantTokenId;
};

inline bool operator==(EftAuthorizationTokenDetails const& a, EftAuthorizationTokenDetails const& b)
{
    return a.merchantTokenId == b.merchantTokenId;
}
inline bool operator!=(EftAuthorizationTokenDetails const& a, EftAuthorizationTokenDetails const& b) { return !(a == b); }

} // namespace ServerClient
