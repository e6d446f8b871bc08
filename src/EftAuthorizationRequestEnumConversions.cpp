/*
 * Turns host payment enumerations into the enumeration values of the authorization request. The
 * overloads share one name, so the type of the argument picks the wire type, the accepted range
 * and the log text. Each hands its two inclusive bounds to sameNumberInRange together with the
 * soap context, and no state is kept between calls.
 */
#include "EftAuthorizationRequestEnumConversions.h"

#include "GsoapWireAllocation.h"

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;
using namespace ServerClientBlob;

// The accepted host numbers map one to one onto the wire numbers; the wire's NotSet (and
// SalePreAuth) lie outside every accepted range, so they are never sent.

AuthorizationEntryPointMessages__AuthorizationType* convertToGsoapEnumPtr(Payments::AuthorizationType const& value,
                                                                          soap* context)
{
    // The range starts at 0, so a host value of 0 is sent as an element of its own; 6 is the last
    // number accepted and 7 gives null.
    return sameNumberInRange<AuthorizationEntryPointMessages__AuthorizationType>(
        value, 0, 6, "convertToGsoapEnumPtr::AuthorizationType out of range = ", context);
}

AuthorizationEntryPointMessages__CaptureModeType* convertToGsoapEnumPtr(Payments::CaptureModeType const& value,
                                                                        soap* context)
{
    // Here 0 lies below the range, so a host value of 0 leaves the element out, while 1 and 7 both
    // pass.
    return sameNumberInRange<AuthorizationEntryPointMessages__CaptureModeType>(
        value, 1, 7, "convertToGsoapEnumPtr::CaptureModeType out of range = ", context);
}

AuthorizationEntryPointMessages__CardholderEngagementMethodType*
convertToGsoapEnumPtr(Payments::CardholderEngagementMethodType const& value, soap* context)
{
    return sameNumberInRange<AuthorizationEntryPointMessages__CardholderEngagementMethodType>(
        value, 1, 6, "convertToGsoapEnumPtr::CardholderEngagementMethodType out of range = ", context);
}

AuthorizationEntryPointMessages__CardholderVerificationMethodType*
convertToGsoapEnumPtr(Payments::CardholderVerificationMethodType const& value, soap* context)
{
    // The bounds cover the numbers 1 to 11 without gaps; 12 gives null and is named in the log
    // line.
    return sameNumberInRange<AuthorizationEntryPointMessages__CardholderVerificationMethodType>(
        value, 1, 11, "convertToGsoapEnumPtr::CardholderVerificationMethodType out of range = ", context);
}

AuthorizationEntryPointMessages__DccIndicatorType*
convertToGsoapEnumPtr(Eft::DynamicCurrencyConversionIndicatorType const& value, soap* context)
{
    return sameNumberInRange<AuthorizationEntryPointMessages__DccIndicatorType>(
        value, 1, 3, "convertToGsoapEnumPtr::DynamicCurrencyConversionIndicatorType out of range = ", context);
}

AuthorizationEntryPointMessages__EncryptedCardDataFormatType*
convertToGsoapEnumPtr(Payments::EncryptedCardDataFormatType const& value, soap* context)
{
    // Both bounds are 0, so 0 is the one format that can be sent and a host value of 1 already
    // gives null.
    return sameNumberInRange<AuthorizationEntryPointMessages__EncryptedCardDataFormatType>(
        value, 0, 0, "convertToGsoapEnumPtr::EncryptedCardDataFormatType out of range = ", context);
}

AuthorizationEntryPointMessages__EncryptionType* convertToGsoapEnumPtr(Payments::EncryptionType const& value,
                                                                       soap* context)
{
    // Two numbers pass, 0 and 1. A further encryption type on the host side stays out of the
    // request until the upper bound is raised.
    return sameNumberInRange<AuthorizationEntryPointMessages__EncryptionType>(
        value, 0, 1, "convertToGsoapEnumPtr::EncryptionType out of range = ", context);
}

} // namespace ServerClient
