/*
 * Turns the host's settlement request into the tree of wire objects that the engine serializes.
 * createGsoapSettlementRequest allocates the root and fills it in a fixed order: nested blocks
 * through the convertToGsoapEnumPtrSt overloads, then single values, then enumerations. A null
 * pointer stands for an element that is not sent, so each converter reports absence by returning
 * null. The finished root is then tested, and a message with nothing to settle is dropped in
 * favour of null. The objects belong to the soap context and are valid only as long as it keeps
 * them.
 */
#include "ConvertToGsoapSettlementRequest.h"

#include "AuthenticationDetailsConversion.h"
#include "GsoapRequestDetailWire.h"
#include "GsoapWireAllocation.h"
#include "WireTime.h"

#include <CommonFunctions.h>

#include <ctime>

namespace ServerClient
{

using namespace ServerClientBlob;

namespace
{

// The bool copier among the toHeapPtr overloads, for optionalFunctionWrapper.
bool* boolToHeapPtr(bool const& value, soap* context)
{
    return toHeapPtr(value, context);
}

// An absent time becomes 0, which on the wire reads the same as 1970-01-01 00:00:00 UTC.
std::time_t secondsSinceEpoch(boost::optional<boost::posix_time::ptime> const& time)
{
    return time ? wireSecondsOf(*time) : 0;
}

// The reference, authentication, attempt and date-time only frame a message: a request with
// nothing else says nothing to settle.
bool carriesNoSettlementData(SettlementEntryPoint__SettlementRequest const& wire)
{
    // Tests whether the pointers are set, not what they point to: a Settle that points to false
    // still counts as data. A request with only a merchant reference and a send attempt of 2
    // passes every test here and is dropped. A new wire member that carries settlement data must
    // be added to this list, or a request holding nothing else is lost.
    return !wire.Amounts && !wire.AuthCode && !wire.AuthEntity && !wire.AuthorizationType && !wire.AvsHouseNumberResult
        && !wire.AvsPostcodeResult && !wire.CaptureModeType && !wire.CardDetails && !wire.CardholderEngagementMethodType
        && !wire.CardholderVerificationMethodType && !wire.ContactlessDetails && !wire.CountryId && !wire.CscResult
        && !wire.Dcc && !wire.DonationDetails && !wire.EftPaymentId && !wire.Emv && !wire.MerchantDepartmentId
        && !wire.PayerAuth && !wire.PaymentChannel && !wire.PlaceOnHold && !wire.ReasonOnlineCode && !wire.Referred
        && !wire.RejectReasonType && !wire.ResponseCode && !wire.ReversalRequestDetails && !wire.SchemeReferenceData
        && !wire.Settle && !wire.TokenDetails && !wire.TransactionGuid;
}

} // namespace

SettlementEntryPoint__SettlementRequest* createGsoapSettlementRequest(EftSettlementRequest const& request, soap* context)
{
    // The order of the steps is the order of any out-of-range enumeration lines.
    auto* const wire = created(soap_new_SettlementEntryPoint__SettlementRequest(context));
    // The argument's type picks the overload: one name serves the nested blocks and the
    // enumerations alike.
    wire->Amounts = convertToGsoapEnumPtrSt(request.getAmounts(), context);
    wire->CardDetails = convertToGsoapEnumPtrSt(request.getCardDetails(), context);
    wire->ContactlessDetails = convertToGsoapEnumPtrSt(request.getContactlessDetails(), context);
    wire->Dcc = convertToGsoapEnumPtrSt(request.getDynamicCurrencyConversionDetails(), context);
    wire->AuthenticationDetails = convertToGsoapStructPtr(request.getAuthenticationDetails(), context);
    wire->DonationDetails = convertToGsoapEnumPtrSt(request.getDonationDetails(), context);
    wire->Emv = convertToGsoapEnumPtrSt(request.getEmvDetails(), context);
    wire->PaymentChannel = convertToGsoapEnumPtrSt(request.getPaymentChannelDetails(), context);
    wire->TokenDetails = convertToGsoapEnumPtrSt(request.getTokenDetails(), context);
    // Payer authentication and holding the payment are not the terminal's to ask for.
    wire->PayerAuth = nullptr;
    // Only the presence of the reversal details reaches the wire; the converter copies nothing out
    // of them.
    wire->ReversalRequestDetails = convertToGsoapEnumPtrSt(request.getReversalRequestDetails(), context);
    wire->SendAttempt = intToShortPtr(request.getSendAttempts(), context);
    wire->AuthCode = optionalToHeapPtr(request.getAuthCode(), context);
    // The template arguments name the host's type and the wire's: the country id is an int here
    // and a short in the message.
    wire->CountryId = optionalFunctionWrapper<int, short>(request.getCountryId(), intToShortPtr, context);
    wire->EftPaymentId = optionalToHeapPtr(request.getPaymentId(), context);
    wire->MerchantDepartmentId = optionalToHeapPtr(request.getMerchantDepartmentId(), context);
    wire->PlaceOnHold = nullptr;
    wire->ReasonOnlineCode = optionalToHeapPtr(request.getReasonOnlineCode(), context);
    wire->Referred = optionalFunctionWrapper<bool, bool>(request.getReferred(), boolToHeapPtr, context);
    wire->ResponseCode = optionalToHeapPtr(request.getResponseCode(), context);
    wire->SchemeReferenceData = optionalToHeapPtr(request.getSchemeReferenceData(), context);
    wire->Settle = optionalFunctionWrapper<bool, bool>(request.getSettle(), boolToHeapPtr, context);
    // Assigned as a value, not a pointer, so it cannot be left out. That is why the test for
    // settlement data cannot take it as a sign of content.
    wire->TransactionDateTimeUtc = secondsSinceEpoch(request.getTransactionDateTimeUtc());
    // The id travels as characters, so the wrapper turns a uuid into a char pointer.
    wire->TransactionGuid =
        optionalFunctionWrapper<boost::uuids::uuid, char>(request.getTranscationId(), boostUuidToCharPtr, context);
    wire->AuthEntity = optionalEnumToEnumPtrSt(request.getAuthorizationEntity(), context);
    wire->AuthorizationType = optionalEnumToEnumPtrSt(request.getAuthType(), context);
    wire->AvsHouseNumberResult = optionalEnumToEnumPtrSt(request.getAvsHouseNumberResult(), context);
    wire->AvsPostcodeResult = optionalEnumToEnumPtrSt(request.getAvsPostcodeResult(), context);
    wire->CaptureModeType = optionalEnumToEnumPtrSt(request.getCaptureMode(), context);
    wire->CardholderEngagementMethodType = optionalEnumToEnumPtrSt(request.getCardholderEngagementMethod(), context);
    wire->CardholderVerificationMethodType = optionalEnumToEnumPtrSt(request.getCvm(), context);
    wire->CscResult = optionalEnumToEnumPtrSt(request.getCardSecurityCodeResult(), context);
    wire->RejectReasonType = optionalEnumToEnumPtrSt(request.getRejectionReason(), context);
    // The merchant's reference travels as the message's own reference.
    wire->Reference = optionalToHeapPtr(request.getMerchantReference(), context);

    // Must stay behind the last assignment. It reads the finished wire object and not the request,
    // so a value that its converter turned into null counts as absent too.
    if (carriesNoSettlementData(*wire))
    {
        // Frees the root only. The authentication block and any texts already hung on it stay in
        // the context until the context itself is cleaned up. The pointer must not be used after
        // this.
        soap_delete(context, wire);
        return nullptr;
    }
    return wire;
}

// Absence is tested before the allocation, so that a request without amounts leaves no unused
// object in the context. The settlement type is allocated here and amountsWire does the filling.
SettlementEntryPoint__Amounts* convertToGsoapEnumPtrSt(boost::optional<EftSettlementAmounts> const& amounts, soap* context)
{
    if (!amounts)
        return nullptr;
    return amountsWire(created(soap_new_SettlementEntryPoint__Amounts(context)), *amounts, context);
}

// A card that is present yields an element even if its texts are all empty, and that element alone
// keeps the request from being dropped as having nothing to settle.
SettlementEntryPoint__CardDetails* convertToGsoapEnumPtrSt(boost::optional<EftSettlementCardDetails> const& card,
                                                           soap* context)
{
    if (!card)
        return nullptr;
    auto* const wire = created(soap_new_SettlementEntryPoint__CardDetails(context));
    // Handles the card's plain values, with the initialization vector passed as an argument of its
    // own; the two enumerations are left to the steps below.
    fillCardValues(*wire, *card, card->encryptionKeyInitializationVector, context);
    // The format before the encryption type: their log lines come in this order.
    wire->EncryptedCardDataFormatType = convertToGsoapEnumPtrSt(card->encryptedCardDataFormatType, context);
    wire->EncryptionType = convertToGsoapEnumPtrSt(card->encryptionType, context);
    return wire;
}

// Unlike the card, contactless details can be present and still give no element:
// carriesContactlessData has to find something in them. Such details then do not count as
// settlement data either. The presence test comes first because the second test dereferences the
// optional.
SettlementEntryPoint__ContactlessDetails* convertToGsoapEnumPtrSt(boost::optional<ContactlessDetails> const& contactless,
                                                                  soap* context)
{
    if (!contactless || !carriesContactlessData(*contactless))
        return nullptr;
    return contactlessWire(created(soap_new_SettlementEntryPoint__ContactlessDetails(context)), *contactless, context);
}

// Present details give an element whatever they hold. An indicator that converts to null is left
// out on its own and does not take the rest of the block with it.
SettlementEntryPoint__Dcc* convertToGsoapEnumPtrSt(boost::optional<EftSettlementDynamicCurrencyConversionDetails> const& dcc,
                                                   soap* context)
{
    if (!dcc)
        return nullptr;
    auto* const wire = created(soap_new_SettlementEntryPoint__Dcc(context));
    fillConversionValues(*wire, *dcc, context);
    wire->DccIndicatorType = convertToGsoapEnumPtrSt(dcc->indicator, context);
    return wire;
}

// This wire type comes from the SettlementEntryPointModels namespace, not from
// SettlementEntryPoint like the other blocks, so the allocation function has the longer prefix as
// well.
SettlementEntryPointModels__DonationDetails* convertToGsoapEnumPtrSt(boost::optional<DonationDetails> const& donation,
                                                                     soap* context)
{
    if (!donation)
        return nullptr;
    auto* const wire = created(soap_new_SettlementEntryPointModels__DonationDetails(context));
    wire->DonationProviderType = convertToGsoapEnumPtrSt(donation->providerType, context);
    wire->FirstName = toHeapPtr(donation->firstName, context);
    wire->HouseNameNumber = toHeapPtr(donation->houseNameNumber, context);
    // Always written: a donation without gift aid says so.
    wire->IsGiftAid = toHeapPtr(donation->isGiftAid, context);
    wire->LastName = toHeapPtr(donation->lastName, context);
    wire->MerchantNumber = toHeapPtr(donation->merchantNumber, context);
    wire->Postcode = toHeapPtr(donation->postcode, context);
    wire->StoreId = toHeapPtr(donation->storeId, context);
    return wire;
}

// Pairs the host's spelled-out field names with the short wire names. Nothing is decoded or
// combined: each member is filled from one field. Iac, Iad, Aid and Aip differ by a letter or two,
// so check the right-hand side when adding or moving a line: Iac is the issuer action code, Iad
// the issuer application data.
SettlementEntryPoint__Emv* convertToGsoapEnumPtrSt(boost::optional<EftSettlementEmvDetails> const& emv, soap* context)
{
    if (!emv)
        return nullptr;
    auto* const wire = created(soap_new_SettlementEntryPoint__Emv(context));
    wire->Aid = toHeapPtr(emv->applicationIdentifier, context);
    wire->Aip = toHeapPtr(emv->applicationInterchangeProfile, context);
    wire->ApplicationCryptogram = toHeapPtr(emv->applicationCryptogram, context);
    wire->ApplicationPanSequenceNumber = toHeapPtr(emv->applicationPanSequenceNumber, context);
    wire->Atc = toHeapPtr(emv->applicationTransactionCounter, context);
    wire->Auc = toHeapPtr(emv->applicationUsageControl, context);
    wire->Cid = toHeapPtr(emv->cryptogramInformationData, context);
    wire->CryptogramAmount = toHeapPtr(emv->cryptogramAmount, context);
    // The one member of this block that goes through the int-to-short conversion: a three-digit
    // currency code such as 826 is well within a 16-bit range.
    wire->CryptogramCurrencyCode = intToShortPtr(emv->cryptogramCurrencyCode, context);
    wire->CryptogramDate = toHeapPtr(emv->cryptogramDate, context);
    wire->CryptogramTransactionType = toHeapPtr(emv->cryptogramTransactionType, context);
    wire->Cvmr = toHeapPtr(emv->cardholderVerificationMethodResult, context);
    wire->EmvTerminalType = toHeapPtr(emv->emvTerminalType, context);
    wire->Iac = toHeapPtr(emv->issuerActionCode, context);
    wire->Iad = toHeapPtr(emv->issuerApplicationData, context);
    wire->Isr = toHeapPtr(emv->issuerScriptResult, context);
    wire->TerminalApplicationVersionNumber = toHeapPtr(emv->terminalApplicationVersionNumber, context);
    wire->Tsi = toHeapPtr(emv->transactionStatusInformation, context);
    wire->Tvr = toHeapPtr(emv->terminalVerificationResult, context);
    wire->UnpredictableNumber = toHeapPtr(emv->unpredictableNumber, context);
    return wire;
}

// Mixes three kinds of member: pointers that may be null, a nested device that may turn out null,
// and two numbers that are sent whatever their value.
SettlementEntryPoint__PaymentChannel*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementPaymentChannelDetails> const& channel, soap* context)
{
    if (!channel)
        return nullptr;
    auto* const wire = created(soap_new_SettlementEntryPoint__PaymentChannel(context));
    wire->AcquirerId = toHeapPtr(channel->acquirerId, context);
    wire->CardAcceptorNumber = toHeapPtr(channel->cardAcceptorNumber, context);
    // The device details are not optional in the host's type, so the overload below has to find
    // out from their content whether there is a device to send.
    wire->Device = convertToGsoapEnumPtrSt(channel->paymentDeviceDetails, context);
    // Required by the schema: always written, 0 included.
    wire->PaymentChannelCounter = channel->paymentChannelCounter;
    // Assigned directly like the counter, so an id of 0 is sent as 0 and not left out.
    wire->PaymentChannelId = channel->paymentChannelId;
    wire->Stan = toHeapPtr(channel->systemTraceAuditNumber, context);
    wire->TerminalId = toHeapPtr(channel->terminalIdentifier, context);
    return wire;
}

SettlementEntryPoint__Device*
convertToGsoapEnumPtrSt(TransactionProcessor::Payments::ElectronicFundsTransfer::PaymentDeviceDetails const& device,
                        soap* context)
{
    // There is no optional to test first, so the wire object is allocated before it is known to be
    // needed. deviceWireOrNull gets both objects and its answer is passed on as it is, so callers
    // must expect null.
    return deviceWireOrNull(created(soap_new_SettlementEntryPoint__Device(context)), device, context);
}

SettlementEntryPoint__ReversalRequestDetails*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementReversalRequestDetails> const& reversal, soap* context)
{
    if (!reversal)
        return nullptr;
    // The element works as a marker: none of its members is set here, and no field of reversal is
    // read. Its presence still counts as settlement data, so a request with nothing but reversal
    // details is sent.
    return created(soap_new_SettlementEntryPoint__ReversalRequestDetails(context));
}

// Present token details give an element in every case, even when the conversion of the token id
// yields null. A request that names only a token therefore still counts as having something to
// settle.
SettlementEntryPoint__TokenDetails* convertToGsoapEnumPtrSt(boost::optional<EftSettlementTokenDetails> const& token,
                                                            soap* context)
{
    if (!token)
        return nullptr;
    auto* const wire = created(soap_new_SettlementEntryPoint__TokenDetails(context));
    wire->MerchantTokenId = toHeapPtr(token->merchantTokenId, context);
    return wire;
}

} // namespace ServerClient
