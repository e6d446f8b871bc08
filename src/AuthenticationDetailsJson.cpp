/*
 * Builds the loggable form of the authentication block, with the signature reduced to a text made
 * from its length.
 */
#include "AuthenticationDetailsJson.h"

#include "JsonMask.h"

#include <CommonFunctions.h>

#include <cstdint>

namespace ServerClient
{

rapidjson::Value serializeAuthenticationDetails(AuthenticationDetails const& details,
                                                rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("MerchantSignatureKeyId", details.merchantSignatureKeyId, allocator);
    // The cast settles the JSON number's type, whatever integer type the conversion returns.
    object.AddMember("RequestDateTimeUtc",
                     static_cast<std::uint64_t>(convertPtimeToEpoch(details.requestDateTimeUtc)), allocator);
    // The text is copied into the allocator, so the object may outlive details but not the
    // allocator.
    object.AddMember("RequestType", rapidjson::Value(details.requestType, allocator), allocator);
    object.AddMember("MerchantStoreId", details.merchantStoreId, allocator);
    object.AddMember("SignatureType", static_cast<int>(details.signatureType), allocator);
    object.AddMember("Signature", rapidjson::Value(removedFieldText("Signature", details.signature.size()), allocator),
                     allocator);
    return object;
}

} // namespace ServerClient
