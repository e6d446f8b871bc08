/*
 * Value type for a donation carried along with a payment; a default-constructed one names no
 * provider and claims no gift aid.
 */
#pragma once

#include <cstdint>
#include <string>

namespace ServerClient
{

enum class DonationProviderType : std::int32_t
{
    NotSet = 0,
    Pennies = 1
};

// A charity donation made with the payment, and the donor's details for gift aid.
struct DonationDetails
{
    DonationProviderType providerType = DonationProviderType::NotSet;
    std::string merchantNumber;
    std::string storeId;
    bool isGiftAid = false;
    std::string firstName;
    std::string lastName;
    std::string houseNameNumber;
    std::string postcode;
};

// Lists each member by hand, so a member added to the struct must be added here too, or donations
// differing just in it compare equal.
inline bool operator==(DonationDetails const& a, DonationDetails const& b)
{
    return a.providerType == b.providerType && a.merchantNumber == b.merchantNumber && a.storeId == b.storeId
        && a.isGiftAid == b.isGiftAid && a.firstName == b.firstName && a.lastName == b.lastName
        && a.houseNameNumber == b.houseNameNumber && a.postcode == b.postcode;
}
inline bool operator!=(DonationDetails const& a, DonationDetails const& b) { return !(a == b); }

} // namespace ServerClient
