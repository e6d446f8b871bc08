#pragma once

#include "ServerClientBlobH.h"

#include <EftPaymentEnumerations.h>
#include <PaymentEnumerations.h>

// The host payment's enumerations as the authorization request's wire values, allocated in
// the engine context. A host number the request cannot carry gives null, so its element is
// left out, and a level-3 line naming the enumeration and the number.
namespace ServerClient
{

ServerClientBlob::AuthorizationEntryPointMessages__AuthorizationType*
convertToGsoapEnumPtr(TransactionProcessor::Payments::AuthorizationType const& value, soap* context);

ServerClientBlob::AuthorizationEntryPointMessages__CaptureModeType*
convertToGsoapEnumPtr(TransactionProcessor::Payments::CaptureModeType const& value, soap* context);

ServerClientBlob::AuthorizationEntryPointMessages__CardholderEngagementMethodType*
convertToGsoapEnumPtr(TransactionProcessor::Payments::CardholderEngagementMethodType const& value, soap* context);

ServerClientBlob::AuthorizationEntryPointMessages__CardholderVerificationMethodType*
convertToGsoapEnumPtr(TransactionProcessor::Payments::CardholderVerificationMethodType const& value, soap* context);

ServerClientBlob::AuthorizationEntryPointMessages__DccIndicatorType* convertToGsoapEnumPtr(
    TransactionProcessor::Payments::ElectronicFundsTransfer::DynamicCurrencyConversionIndicatorType const& value,
    soap* context);

ServerClientBlob::AuthorizationEntryPointMessages__EncryptedCardDataFormatType*
convertToGsoapEnumPtr(TransactionProcessor::Payments::EncryptedCardDataFormatType const& value, soap* context);

ServerClientBlob::AuthorizationEntryPointMessages__EncryptionType*
convertToGsoapEnumPtr(TransactionProcessor::Payments::EncryptionType const& value, soap* context);

} // namespace ServerClient
