/*
 * Builds the authentication block of a gateway request from the host's details, inside the engine
 * context, which owns the result. The optional form only handles absence and hands on to the plain
 * form, which fills the members and maps the signature type.
 */
#include "AuthenticationDetailsConversion.h"

#include "GsoapValueConversions.h"
#include "GsoapWireAllocation.h"
#include "LogMacros.h"


namespace ServerClient
{

using ServerClientBlob::MessagingEntryPoint__AuthenticationDetails;
using ServerClientBlob::MessagingEntryPoint__SignatureType;

MessagingEntryPoint__SignatureType* convertToGsoapEnumPtr(SignatureType const& value, soap* context)
{
    switch (value)
    {
    case SignatureType::Hmac256:
        return engineCopy(ServerClientBlob::MessagingEntryPoint__SignatureType__Hmac256, context);
    }
    // The switch has no default, so a number without an enumerator lands here. The block is still
    // built, without its signature type.
    SC_LOG(3) << "convertToGsoapEnumPtr::SignatureType out of range = " << static_cast<int>(value);
    return nullptr;
}

MessagingEntryPoint__AuthenticationDetails* convertToGsoapStructPtr(
    boost::optional<AuthenticationDetails> const& details, soap* context)
{
    // *details matches the plain overload exactly, so this does not call itself through an
    // implicit optional.
    return details ? convertToGsoapStructPtr(*details, context) : nullptr;
}

MessagingEntryPoint__AuthenticationDetails* convertToGsoapStructPtr(AuthenticationDetails const& details, soap* context)
{
    auto* const wire = created(ServerClientBlob::soap_new_MessagingEntryPoint__AuthenticationDetails(context));
    wire->MerchantSignatureKeyId = intToShortPtr(details.merchantSignatureKeyId, context);
    wire->RequestDateTimeUtc = boostPtimeToTimeTPtr(details.requestDateTimeUtc, context);
    wire->RequestType = toHeapPtr(details.requestType, context);
    wire->MerchantStoreId = toHeapPtr(details.merchantStoreId, context);
    wire->SignatureType = convertToGsoapEnumPtr(details.signatureType, context);
    wire->Signature = toHeapPtr(details.signature, context);
    return wire;
}

} // namespace ServerClient
