/*
 * Turns host enumeration values into the settlement wire enumerations, each overload handing its
 * value to one of two range helpers. singleBitInRange serves enumerations that the host numbers as
 * bits and the wire counts in sequence; sameNumberInRange serves those numbered alike on both
 * sides. The numeric arguments are the accepted bounds, so they must move together with the
 * enumerations: a host value added beyond them would be logged and left out of the request.
 */
#include "EftSettlementRequestEnumConversions.h"

#include "GsoapWireAllocation.h"

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;
using namespace ServerClientBlob;

// The wire's NotSet (and SalePreAuth) lie outside every accepted range, so no settlement
// carries them. The texts are those every EFT request conversion logs.

SettlementEntryPoint__AuthEntityType* convertToGsoapEnumPtrSt(Eft::AuthorizationEntityType const& value, soap* context)
{
    // The bound is the highest wire number, not the highest host number: bits 1, 2, 4 and 8 become
    // 1, 2, 3 and 4.
    return singleBitInRange<SettlementEntryPoint__AuthEntityType>(
        value, 4, "convertToGsoapEnumPtr::AuthorizationEntityType out of range = ", context);
}

SettlementEntryPoint__AuthorizationType* convertToGsoapEnumPtrSt(Payments::AuthorizationType const& value, soap* context)
{
    // The range starts at 0, so an authorization type numbered 0 is sent and not left out.
    return sameNumberInRange<SettlementEntryPoint__AuthorizationType>(
        value, 0, 6, "convertToGsoapEnumPtr::AuthorizationType out of range = ", context);
}

SettlementEntryPoint__AvsResultType* convertToGsoapEnumPtrSt(Eft::AddressVerificationSystemResultType const& value,
                                                             soap* context)
{
    // Four host bits are accepted here, one more than for the security code result below, so bit 8
    // becomes 4.
    return singleBitInRange<SettlementEntryPoint__AvsResultType>(
        value, 4, "convertToGsoapEnumPtr::AddressVerificationSystemResultType out of range = ", context);
}

SettlementEntryPoint__CaptureModeType* convertToGsoapEnumPtrSt(Payments::CaptureModeType const& value, soap* context)
{
    // Numbers 1 to 7 keep their value. The request stores even a mode it does not know, so this is
    // where a number such as 9 is dropped.
    return sameNumberInRange<SettlementEntryPoint__CaptureModeType>(
        value, 1, 7, "convertToGsoapEnumPtr::CaptureModeType out of range = ", context);
}

SettlementEntryPoint__EncryptedCardDataFormatType*
convertToGsoapEnumPtrSt(Payments::EncryptedCardDataFormatType const& value, soap* context)
{
    // Both bounds are 0, so a single format is accepted and 1 is already out of range.
    return sameNumberInRange<SettlementEntryPoint__EncryptedCardDataFormatType>(
        value, 0, 0, "convertToGsoapEnumPtr::EncryptedCardDataFormatType out of range = ", context);
}

// Settlement carries AES-encrypted card data too.
SettlementEntryPoint__EncryptionType* convertToGsoapEnumPtrSt(Payments::EncryptionType const& value, soap* context)
{
    // Here 0 is an accepted number as well, and 2 is the last one.
    return sameNumberInRange<SettlementEntryPoint__EncryptionType>(
        value, 0, 2, "convertToGsoapEnumPtr::EncryptionType out of range = ", context);
}

SettlementEntryPoint__CardholderEngagementMethodType*
convertToGsoapEnumPtrSt(Payments::CardholderEngagementMethodType const& value, soap* context)
{
    return sameNumberInRange<SettlementEntryPoint__CardholderEngagementMethodType>(
        value, 1, 6, "convertToGsoapEnumPtr::CardholderEngagementMethodType out of range = ", context);
}

SettlementEntryPoint__CardholderVerificationMethodType*
convertToGsoapEnumPtrSt(Payments::CardholderVerificationMethodType const& value, soap* context)
{
    // The widest range of these conversions: 1 and 11 still pass, 0 and 12 do not.
    return sameNumberInRange<SettlementEntryPoint__CardholderVerificationMethodType>(
        value, 1, 11, "convertToGsoapEnumPtr::CardholderVerificationMethodType out of range = ", context);
}

// The host's "not matched" bit 4 is the wire's last value; the host has no bit 8 here.
SettlementEntryPoint__CscResultType* convertToGsoapEnumPtrSt(Eft::CardSecurityCodeResultType const& value, soap* context)
{
    // With a bound of 3, bits 1, 2 and 4 become 1, 2 and 3. A bound of 4 would admit a wire number
    // that does not exist.
    return singleBitInRange<SettlementEntryPoint__CscResultType>(
        value, 3, "convertToGsoapEnumPtr::CardSecurityCodeResultType out of range = ", context);
}

SettlementEntryPoint__DccIndicatorType*
convertToGsoapEnumPtrSt(Eft::DynamicCurrencyConversionIndicatorType const& value, soap* context)
{
    return sameNumberInRange<SettlementEntryPoint__DccIndicatorType>(
        value, 1, 3, "convertToGsoapEnumPtr::DynamicCurrencyConversionIndicatorType out of range = ", context);
}

SettlementEntryPoint__DonationProviderType* convertToGsoapEnumPtrSt(DonationProviderType const& value, soap* context)
{
    // Only provider 1 passes; 0 and 2 both leave the element out.
    return sameNumberInRange<SettlementEntryPoint__DonationProviderType>(
        value, 1, 1, "convertToGsoapEnumPtr::DonationProviderType out of range = ", context);
}

SettlementEntryPoint__RejectReasonType* convertToGsoapEnumPtrSt(Payments::RejectReasonType const& value, soap* context)
{
    return sameNumberInRange<SettlementEntryPoint__RejectReasonType>(
        value, 1, 7, "convertToGsoapEnumPtr::RejectReasonType out of range = ", context);
}

} // namespace ServerClient
