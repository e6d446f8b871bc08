/*
 * Declares one overload set, picked by the host enumeration passed in, so that different fields
 * can be converted through the same name. A null result means that the element is to be omitted
 * and is not an error to raise, so it can go straight into an optional wire field. The results
 * belong to the soap context: they must not be deleted by the caller, nor used after the context's
 * data has been released.
 */
#pragma once

#include "ServerClientBlobH.h"

#include <DonationDetails.h>

#include <EftPaymentEnumerations.h>
#include <PaymentEnumerations.h>

// The host's enumerations as the settlement request's wire values, allocated in the engine
// context. A host number the request cannot carry (0 included) gives null, so its element is
// left out, and a level-3 line naming the enumeration and the number.
namespace ServerClient
{

// The host's bit becomes a sequence number, so the result can differ from the input: 4 becomes 3.
ServerClientBlob::SettlementEntryPoint__AuthEntityType* convertToGsoapEnumPtrSt(
    TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationEntityType const& value, soap* context);

// Accepts 0 to 6, so 0 yields a value here.
ServerClientBlob::SettlementEntryPoint__AuthorizationType*
convertToGsoapEnumPtrSt(TransactionProcessor::Payments::AuthorizationType const& value, soap* context);

ServerClientBlob::SettlementEntryPoint__AvsResultType* convertToGsoapEnumPtrSt(
    TransactionProcessor::Payments::ElectronicFundsTransfer::AddressVerificationSystemResultType const& value,
    soap* context);

ServerClientBlob::SettlementEntryPoint__CaptureModeType*
convertToGsoapEnumPtrSt(TransactionProcessor::Payments::CaptureModeType const& value, soap* context);

// Accepts 0 alone.
ServerClientBlob::SettlementEntryPoint__EncryptedCardDataFormatType*
convertToGsoapEnumPtrSt(TransactionProcessor::Payments::EncryptedCardDataFormatType const& value, soap* context);

// Accepts 0 to 2, so 0 yields a value here too.
ServerClientBlob::SettlementEntryPoint__EncryptionType*
convertToGsoapEnumPtrSt(TransactionProcessor::Payments::EncryptionType const& value, soap* context);

ServerClientBlob::SettlementEntryPoint__CardholderEngagementMethodType*
convertToGsoapEnumPtrSt(TransactionProcessor::Payments::CardholderEngagementMethodType const& value, soap* context);

ServerClientBlob::SettlementEntryPoint__CardholderVerificationMethodType*
convertToGsoapEnumPtrSt(TransactionProcessor::Payments::CardholderVerificationMethodType const& value, soap* context);

// Host bits 1, 2 and 4 become 1, 2 and 3; comparing host and wire numbers directly would go wrong.
ServerClientBlob::SettlementEntryPoint__CscResultType* convertToGsoapEnumPtrSt(
    TransactionProcessor::Payments::ElectronicFundsTransfer::CardSecurityCodeResultType const& value, soap* context);

ServerClientBlob::SettlementEntryPoint__DccIndicatorType* convertToGsoapEnumPtrSt(
    TransactionProcessor::Payments::ElectronicFundsTransfer::DynamicCurrencyConversionIndicatorType const& value,
    soap* context);

ServerClientBlob::SettlementEntryPoint__DonationProviderType*
convertToGsoapEnumPtrSt(DonationProviderType const& value, soap* context);

ServerClientBlob::SettlementEntryPoint__RejectReasonType*
convertToGsoapEnumPtrSt(TransactionProcessor::Payments::RejectReasonType const& value, soap* context);

} // namespace ServerClient
