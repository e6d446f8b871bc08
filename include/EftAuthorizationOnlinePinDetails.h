#pragma once

#include <string>

namespace ServerClient
{

// The enciphered PIN and its DUKPT key serial number. Secret material: never logged.
struct EftAuthorizationOnlinePinDetails
{
    std::string keySerialNumber;
    std::string keySerialNumberDescriptor;
    std::string pinBlock;
};

inline bool operator==(EftAuthorizationOnlinePinDetails const& a, EftAuthorizationOnlinePinDetails const& b)
{
    return a.keySerialNumber == b.keySerialNumber && a.keySerialNumberDescriptor == b.keySerialNumberDescriptor
        && a.pinBlock == b.pinBlock;
}
inline bool operator!=(EftAuthorizationOnlinePinDetails const& a, EftAuthorizationOnlinePinDetails const& b) { return !(a == b); }

} // namespace ServerClient
