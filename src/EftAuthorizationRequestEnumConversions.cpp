#include "EftAuthorizationRequestEnumConversions.h"

#include "LogMacros.h"

#include <cstdint>
#include <new>

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;
using namespace ServerClientBlob;

namespace
{

// The accepted host numbers map one to one onto the wire numbers; the wire's NotSet (and
// SalePreAuth) lie outside every accepted range, so they are never sent.
template <typename Wire, typename Host>
Wire* sameNumberInRange(Host const& value, std::int32_t lowest, std::int32_t highest, char const* outOfRangeText,
                        soap* context)
{
    auto const number = static_cast<std::int32_t>(value);
    if (number < lowest || number > highest)
    {
        SC_LOG(3) << outOfRangeText << number;
        return nullptr;
    }
    auto* const wire = static_cast<Wire*>(soap_malloc(context, sizeof(Wire)));
    if (wire == nullptr)
        throw std::bad_alloc();
    *wire = static_cast<Wire>(number);
    return wire;
}

} // namespace

AuthorizationEntryPointMessages__AuthorizationType* convertToGsoapEnumPtr(Payments::AuthorizationType const& value,
                                                                          soap* context)
{
    return sameNumberInRange<AuthorizationEntryPointMessages__AuthorizationType>(
        value, 0, 6, "convertToGsoapEnumPtr::AuthorizationType out of range = ", context);
}

AuthorizationEntryPointMessages__CaptureModeType* convertToGsoapEnumPtr(Payments::CaptureModeType const& value,
                                                                        soap* context)
{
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
    return sameNumberInRange<AuthorizationEntryPointMessages__EncryptedCardDataFormatType>(
        value, 0, 0, "convertToGsoapEnumPtr::EncryptedCardDataFormatType out of range = ", context);
}

AuthorizationEntryPointMessages__EncryptionType* convertToGsoapEnumPtr(Payments::EncryptionType const& value,
                                                                       soap* context)
{
    return sameNumberInRange<AuthorizationEntryPointMessages__EncryptionType>(
        value, 0, 1, "convertToGsoapEnumPtr::EncryptionType out of range = ", context);
}

} // namespace ServerClient
