#pragma once

#include <string>

namespace ServerClient
{

// The cardholder's address for address verification of a mail or telephone order.
struct EftAuthorizationCardholderDetails
{
    std::string avsHouseNumber;
    std::string avsPostcode;
};

inline bool operator==(EftAuthorizationCardholderDetails const& a, EftAuthorizationCardholderDetails const& b)
{
    return a.avsHouseNumber == b.avsHouseNumber && a.avsPostcode == b.avsPostcode;
}
inline bool operator!=(EftAuthorizationCardholderDetails const& a, EftAuthorizationCardholderDetails const& b) { return !(a == b); }

} // namespace ServerClient
