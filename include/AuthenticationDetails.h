#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

#include <string>

namespace ServerClient
{

enum class SignatureType : int
{
    Hmac256 = 0
};

// Who sends a request, when this attempt was made, and the proof that the merchant's key
// signed it. Filled once per operation call, stamped and signed once per send attempt.
struct AuthenticationDetails
{
    int merchantSignatureKeyId = 0;
    boost::posix_time::ptime requestDateTimeUtc; // not-a-date-time until stamped
    std::string requestType;
    int merchantStoreId = 0;
    SignatureType signatureType = SignatureType::Hmac256;
    std::string signature; // Base64; empty until signed
};

// Base64 of HMAC-SHA256(keyId + "dd/mm/YYYY HH:MM:SS" + requestType + storeId) under the key.
std::string generateHmac256Signature(AuthenticationDetails const& details, std::string const& merchantKey);

} // namespace ServerClient
