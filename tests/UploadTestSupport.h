#pragma once

// Shared by the upload tests: the JSON text of a form, the authentication details a client
// would have stored before an attempt, and what a host uploads.

#include <AuthenticationDetails.h>
#include <LogUploadDetails.h>
#include <PrognosticUploadDetails.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <sstream>
#include <string>

namespace UploadTest
{

template <typename T>
std::string jsonOf(T const& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The authentication object of a request the client has not stamped yet.
inline std::string const kUnsignedAuthenticationJson =
    "\"AuthenticationDetails\":{\"MerchantSignatureKeyId\":0,\"RequestDateTimeUtc\":0,\"RequestType\":\"\","
    "\"MerchantStoreId\":0,\"SignatureType\":0,\"Signature\":\"*** Signature Removed ( Length 0 ***\"}";

// Stamped 2024-03-05 14:07:09.987654 UTC (1709647629), key id 12, store 3456, a 44-character signature.
inline ServerClient::AuthenticationDetails signedDetails(std::string const& requestType)
{
    ServerClient::AuthenticationDetails details;
    details.merchantSignatureKeyId = 12;
    details.requestDateTimeUtc = boost::posix_time::time_from_string("2024-03-05 14:07:09.987654");
    details.requestType = requestType;
    details.merchantStoreId = 3456;
    details.signature = "oaJcJ5A4aTYiQ913y44G6mpIVvlAJ/w5fNsiaw9vGJA=";
    return details;
}

// The JSON object of signedDetails(requestType), signature masked.
inline std::string signedAuthenticationJson(std::string const& requestType)
{
    return "\"AuthenticationDetails\":{\"MerchantSignatureKeyId\":12,\"RequestDateTimeUtc\":1709647629,"
           "\"RequestType\":\""
           + requestType
           + "\",\"MerchantStoreId\":3456,\"SignatureType\":0,\"Signature\":\"*** Signature Removed ( Length 44 ***\"}";
}

// The wire element of signedDetails(requestType) in the compact "Name=text" form.
inline std::string signedAuthenticationWire(std::string const& requestType)
{
    return "AuthenticationDetails{MerchantSignatureKeyId=12,RequestDateTimeUtc=2024-03-05T14:07:09Z,RequestType="
           + requestType
           + ",MerchantStoreId=3456,SignatureType=Hmac256,Signature=oaJcJ5A4aTYiQ913y44G6mpIVvlAJ/w5fNsiaw9vGJA=}";
}

// One log entry of the terminal's, as the host hands it over.
inline ServerClient::LogUploadDetails logDetails()
{
    return ServerClient::LogUploadDetails(
        7, SerializedEntryData{"LogEntry", "2024-03-05T14:07:09",
                               "<LogEntry><Created>2024-03-05T14:07:09</Created>"
                               "<LogLevel>Error</LogLevel><LogText>card reader timed out</LogText></LogEntry>"});
}

// Two of the device's prognostic values, as the host hands them over.
inline ServerClient::PrognosticUploadDetails prognosticDetails()
{
    return ServerClient::PrognosticUploadDetails(
        42, {{prognostics::PrognosticType(3), PrognosticValues(1709647629987, 17)},
             {prognostics::PrognosticType(0), PrognosticValues(1709647630000, 0)}});
}

} // namespace UploadTest
