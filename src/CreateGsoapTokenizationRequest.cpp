/*
 * Turns a tokenization model into one gSOAP request by creating the wire object first and then
 * filling it member by member. Texts and numbers go through shared allocation helpers, while the
 * two enumerations go through the overloads at the end, which check the number before converting
 * it. Everything is allocated in the caller's context, so the result must not be used after that
 * context is cleared. A member whose conversion gives null does not stop the build; the request is
 * returned with that pointer null.
 */
#include "CreateGsoapTokenizationRequest.h"

#include "AuthenticationDetailsConversion.h"
#include "GsoapValueConversions.h"
#include "GsoapWireAllocation.h"
#include "LogMacros.h"

namespace ServerClient
{

namespace Payments = TransactionProcessor::Payments;
using namespace ServerClientBlob;

TokenizationEntryPoint__TokenizeRequest* createGsoapTokenizationRequest(TokenizationRequest const& request,
                                                                        soap* context)
{
    auto* const wire = soap_new_TokenizationEntryPoint__TokenizeRequest(context);
    // Tested before any member is touched, since the lines below all write through this pointer.
    if (wire == nullptr)
        return nullptr;
    // The order of the steps is the order of the log lines they may write.
    wire->Reference = nullptr;
    wire->AuthenticationDetails = convertToGsoapStructPtr(request.getAuthDetails(), context);
    wire->SendAttempt = intToShortPtr(request.getSendAttempts(), context);
    wire->CardCollectionId = toHeapPtr(request.getCardCollectionId(), context);
    std::string const& encryptedCardData = request.getEncryptedCardData();
    // Only the length goes into the log line, not the encrypted data.
    SC_LOG(0) << "$$ GSOAP CARD DATA S: " << encryptedCardData.size();
    wire->EncryptedCardData = toHeapPtr(encryptedCardData, context);
    wire->EncryptedCardDataFormatType = convertToGsoapEnumPtrTok(request.getEncryptedCardDataFormatType(), context);
    wire->EncryptionKeyId = toHeapPtr(request.getEncryptionKeyId(), context);
    wire->EncryptionType = convertToGsoapEnumPtrTok(request.getEncryptionType(), context);
    wire->IV = toHeapPtr(request.getIv(), context);
    wire->IssueNo = toHeapPtr(request.getIssueNo(), context);
    wire->StartMM = toHeapPtr(request.getStartMm(), context);
    wire->StartYY = toHeapPtr(request.getStartYy(), context);
    return wire;
}

TokenizationEntryPoint__EncryptedCardDataFormatType*
convertToGsoapEnumPtrTok(Payments::EncryptedCardDataFormatType const& value, soap* context)
{
    // The accepted range is 0 to 0, so 0 converts and 1, for example, is already out of range.
    return sameNumberInRange<TokenizationEntryPoint__EncryptedCardDataFormatType>(
        value, 0, 0, "convertToGsoapEnumPtr::EncryptedCardDataFormatType out of range = ", context);
}

TokenizationEntryPoint__EncryptionType* convertToGsoapEnumPtrTok(Payments::EncryptionType const& value, soap* context)
{
    // Caught before the range check, so Aes gets its own log line whatever its number is. Of the
    // other values, 0 and 1 convert and 2 would be out of range.
    if (value == Payments::EncryptionType::Aes)
    {
        SC_LOG(2) << "EncryptionType::Aes not supproted by TokenizationEntryPoint__EncryptionType";
        return nullptr;
    }
    return sameNumberInRange<TokenizationEntryPoint__EncryptionType>(
        value, 0, 1, "convertToGsoapEnumPtr::EncryptionType out of range = ", context);
}

} // namespace ServerClient
