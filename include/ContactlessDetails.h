#pragma once

#include <string>

namespace ServerClient
{

// What a contactless card says about itself: the form factor (card, phone, wearable, ...)
// and the scheme's discretionary data. Carried by authorization and settlement alike.
struct ContactlessDetails
{
    std::string formFactorIndicator;
    std::string discretionaryData;
};

inline bool operator==(ContactlessDetails const& a, ContactlessDetails const& b)
{
    return a.formFactorIndicator == b.formFactorIndicator && a.discretionaryData == b.discretionaryData;
}
inline bool operator!=(ContactlessDetails const& a, ContactlessDetails const& b) { return !(a == b); }

} // namespace ServerClient
