/*
 * Converts the authorization request model into the tree of gSOAP objects that is sent. The top
 * function creates the root and fills it through overloads of convertToGsoapStructPtr, chosen by
 * the type of each detail record. An absent record becomes a null pointer, which gSOAP leaves out
 * of the message. The same context is passed down through the calls and owns what they allocate,
 * so nested objects are not freed here. Once the root is filled, it is checked for content and
 * dropped if there is none.
 */
#include "EftAuthorizationRequestConversionFunctions.h"

#include "AuthenticationDetailsConversion.h"
#include "EftAuthorizationRequestEnumConversions.h"
#include "GsoapValueConversions.h"
#include "GsoapRequestDetailWire.h"
#include "GsoapWireAllocation.h"
#include "WireTime.h"

#include <new>

namespace ServerClient
{

using namespace ServerClientBlob;

namespace
{

// The return type is taken from the convertToGsoapEnumPtr overload for Host, so one helper serves
// all the enumerations used below. An absent value gives null without calling the map, so it
// cannot cause an out-of-range line.
template <typename Host>
auto optionalEnumPtr(boost::optional<Host> const& value, soap* context) -> decltype(convertToGsoapEnumPtr(*value, context))
{
    return value ? convertToGsoapEnumPtr(*value, context) : nullptr;
}

// Only absence is decided here. A text that is present but empty still goes to toHeapPtr, which
// settles what is sent for it.
std::string* optionalTextPtr(boost::optional<std::string> const& value, soap* context)
{
    return value ? toHeapPtr(*value, context) : nullptr;
}

// Reference and TransactionDateTimeUtc are not tested, so a request with only these two counts as
// empty, while a single other member, even just the send attempt, is enough to keep it. When the
// builder starts to fill a further member, add it here as well; otherwise a request carrying only
// that member would be discarded.
bool carriesNothingButTheReference(AuthorizationEntryPointMessagesRequest__EftRequest const& wire)
{
    return !wire.AuthenticationDetails && !wire.SendAttempt && !wire.Amounts && !wire.AuthorizationType
        && !wire.CaptureModeType && !wire.CardDetails && !wire.CardholderDetails && !wire.CardholderEngagementMethodType
        && !wire.CardholderVerificationMethodType && !wire.ContactlessDetails && !wire.CountryId && !wire.Dcc
        && !wire.Emv && !wire.Mcc6012Details && !wire.MerchantDepartmentId && !wire.OnlinePin && !wire.PayerAuth
        && !wire.PaymentChannel && !wire.PreAuthReferenceNumber && !wire.ReasonOnlineCode && !wire.ReversalDetails
        && !wire.SchemeReferenceData && !wire.TokenDetails && !wire.TransactionGuid;
}

} // namespace

// A null result means that the model held nothing worth sending, so the caller must test for it
// before using the request.
AuthorizationEntryPointMessagesRequest__EftRequest* createGsoapAuthorizationRequest(EftAuthorizationRequest const& request,
                                                                                    soap* context)
{
    // The order of the steps is the order of any out-of-range enumeration lines.
    auto* const wire = created(soap_new_AuthorizationEntryPointMessagesRequest__EftRequest(context));
    wire->Amounts = convertToGsoapStructPtr(request.getAmounts(), context);
    wire->AuthenticationDetails = convertToGsoapStructPtr(request.getAuthenticationDetails(), context);
    wire->AuthorizationType = optionalEnumPtr(request.getAuthType(), context);
    wire->CaptureModeType = optionalEnumPtr(request.getCaptureMode(), context);
    wire->CardDetails = convertToGsoapStructPtr(request.getCardDetails(), context);
    wire->CardholderDetails = convertToGsoapStructPtr(request.getCardholderDetails(), context);
    wire->CardholderEngagementMethodType = optionalEnumPtr(request.getCardholderEngagementMethod(), context);
    wire->CardholderVerificationMethodType = optionalEnumPtr(request.getCvm(), context);
    wire->ContactlessDetails = convertToGsoapStructPtr(request.getContactlessDetails(), context);
    // There is no else branch: without a country the pointer stays as it was in the newly created
    // object. The department and the transaction id below work the same way.
    if (auto const countryId = request.getCountryId())
        wire->CountryId = intToShortPtr(*countryId, context);
    wire->Dcc = convertToGsoapStructPtr(request.getDynamicCurrencyConversionDetails(), context);
    wire->Emv = convertToGsoapStructPtr(request.getEmvDetails(), context);
    if (auto const departmentId = request.getMerchantDepartmentId())
        wire->MerchantDepartmentId = toHeapPtr(*departmentId, context);
    // Online PIN, payer authentication and the pre-authorization reference are not sent.
    wire->OnlinePin = nullptr;
    wire->PayerAuth = nullptr;
    wire->PaymentChannel = convertToGsoapStructPtr(request.getPaymentChannelDetails(), context);
    wire->PreAuthReferenceNumber = nullptr;
    wire->ReasonOnlineCode = optionalTextPtr(request.getReasonOnlineCode(), context);
    wire->ReversalDetails = convertToGsoapStructPtr(request.getReversalRequestDetails(), context);
    wire->SchemeReferenceData = optionalTextPtr(request.getSchemeReferenceData(), context);
    wire->SendAttempt = intToShortPtr(request.getSendAttempts(), context);
    wire->TokenDetails = convertToGsoapStructPtr(request.getTokenDetails(), context);
    // Needs no context, unlike the members around it, and has no say in the emptiness check below.
    wire->TransactionDateTimeUtc = wireSecondsOf(request.getTransactionDateTimeUtc());
    if (auto const transactionId = request.getTranscationId())
        wire->TransactionGuid = boostUuidToCharPtr(*transactionId, context);
    wire->Reference = optionalTextPtr(request.getMerchantReference(), context);

    // Has to come after the last assignment, since it judges the finished object. Only the root is
    // deleted at this point; a reference text allocated for it still belongs to the context and
    // goes when that is cleared.
    if (carriesNothingButTheReference(*wire))
    {
        soap_delete(context, wire);
        return nullptr;
    }
    return wire;
}

AuthorizationEntryPointMessagesRequest__Amounts* convertToGsoapStructPtr(boost::optional<EftAuthorizationAmounts> const& amounts,
                                                                         soap* context)
{
    // The overloads that take an optional start with this test, because the code after it
    // dereferences the optional, which is not allowed when it is empty.
    if (!amounts)
        return nullptr;
    return amountsWire(created(soap_new_AuthorizationEntryPointMessagesRequest__Amounts(context)), *amounts, context);
}

AuthorizationEntryPointMessagesRequest__CardDetails*
convertToGsoapStructPtr(boost::optional<EftAuthorizationCardDetails> const& card, soap* context)
{
    if (!card)
        return nullptr;
    auto* const wire = created(soap_new_AuthorizationEntryPointMessagesRequest__CardDetails(context));
    // The shared helper fills the common card values and gets the IV as an argument of its own.
    // The two enumerations are set separately below, through the maps for the authorization call.
    fillCardValues(*wire, *card, card->iv, context);
    // The format before the encryption type: their log lines come in this order.
    wire->EncryptedCardDataFormatType = convertToGsoapEnumPtr(card->encryptedCardDataFormatType, context);
    wire->EncryptionType = convertToGsoapEnumPtr(card->encryptionType, context);
    return wire;
}

AuthorizationEntryPointMessagesRequest__CardholderDetails*
convertToGsoapStructPtr(boost::optional<EftAuthorizationCardholderDetails> const& cardholder, soap* context)
{
    if (!cardholder)
        return nullptr;
    // The object is created even if both texts are empty. A present cardholder record therefore
    // counts as content in the emptiness check of the request.
    auto* const wire = created(soap_new_AuthorizationEntryPointMessagesRequest__CardholderDetails(context));
    wire->AvsHouseNumber = toHeapPtr(cardholder->avsHouseNumber, context);
    wire->AvsPostcode = toHeapPtr(cardholder->avsPostcode, context);
    return wire;
}

AuthorizationEntryPointMessagesRequest__ContactlessDetails*
convertToGsoapStructPtr(boost::optional<ContactlessDetails> const& contactless, soap* context)
{
    // The order of the two tests matters: the second dereferences the optional. The model creates
    // this record whenever the capture mode asks for it and a card exists, even if the card has no
    // contactless values, so presence alone does not prove there is data. Testing before the
    // creation also avoids allocating an object that would not be used.
    if (!contactless || !carriesContactlessData(*contactless))
        return nullptr;
    return contactlessWire(created(soap_new_AuthorizationEntryPointMessagesRequest__ContactlessDetails(context)),
                           *contactless, context);
}

AuthorizationEntryPointMessagesRequest__Dcc*
convertToGsoapStructPtr(boost::optional<EftAuthorizationDynamicCurrencyConversionDetails> const& dcc, soap* context)
{
    if (!dcc)
        return nullptr;
    auto* const wire = created(soap_new_AuthorizationEntryPointMessagesRequest__Dcc(context));
    fillConversionValues(*wire, *dcc, context);
    // Set outside the shared helper, because the indicator needs the enumeration map of the
    // authorization call.
    wire->DccIndicatorType = convertToGsoapEnumPtr(dcc->indicator, context);
    return wire;
}

AuthorizationEntryPointMessagesRequest__Emv* convertToGsoapStructPtr(boost::optional<EftAuthorizationEmvDetails> const& emv,
                                                                     soap* context)
{
    if (!emv)
        return nullptr;
    // The issuer script result and the TSI are kept in the model but not carried.
    auto* const wire = created(soap_new_AuthorizationEntryPointMessagesRequest__Emv(context));
    // Each value gets its own allocation in the context, so a null for one of them leaves out just
    // that element and not the whole EMV part.
    wire->Aid = toHeapPtr(emv->aid, context);
    wire->Aip = toHeapPtr(emv->aip, context);
    wire->ApplicationCryptogram = toHeapPtr(emv->applicationCryptogram, context);
    wire->ApplicationPanSequenceNumber = toHeapPtr(emv->applicationPanSequenceNumber, context);
    wire->Atc = toHeapPtr(emv->atc, context);
    wire->Auc = toHeapPtr(emv->auc, context);
    wire->CardApplicationVersionNumber = toHeapPtr(emv->cardApplicationVersionNumber, context);
    wire->Cid = toHeapPtr(emv->cid, context);
    wire->CryptogramAmount = toHeapPtr(emv->cryptogramAmount, context);
    // The currency code is handled as a number and goes through the short conversion, unlike the
    // values around it.
    wire->CryptogramCurrencyCode = intToShortPtr(emv->cryptogramCurrencyCode, context);
    wire->CryptogramDate = toHeapPtr(emv->cryptogramDate, context);
    wire->CryptogramTransactionType = toHeapPtr(emv->cryptogramTransactionType, context);
    wire->Cvmr = toHeapPtr(emv->cvmr, context);
    wire->EmvTerminalType = toHeapPtr(emv->emvTerminalType, context);
    // One element carries all three issuer action codes, already joined in the order default,
    // denial, online when the model was filled.
    wire->Iac = toHeapPtr(emv->iac, context);
    wire->Iad = toHeapPtr(emv->iad, context);
    wire->TerminalApplicationVersionNumber = toHeapPtr(emv->terminalApplicationVersionNumber, context);
    wire->Tvr = toHeapPtr(emv->tvr, context);
    wire->UnpredictableNumber = toHeapPtr(emv->unpredictableNumber, context);
    return wire;
}

AuthorizationEntryPointMessagesRequest__PaymentChannel*
convertToGsoapStructPtr(boost::optional<EftAuthorizationPaymentChannelDetails> const& channel, soap* context)
{
    if (!channel)
        return nullptr;
    auto* const wire = created(soap_new_AuthorizationEntryPointMessagesRequest__PaymentChannel(context));
    wire->AcquirerId = toHeapPtr(channel->acquirerId, context);
    wire->CardAcceptorNumber = toHeapPtr(channel->cardAcceptorNumber, context);
    // May come back null, in which case only the device is missing and the rest of the channel is
    // still sent.
    wire->Device = convertToGsoapStructPtr(channel->deviceDetails, context);
    wire->PaymentChannelCounter = toHeapPtr(channel->paymentChannelCounter, context);
    wire->PaymentChannelId = toHeapPtr(channel->paymentChannelId, context);
    // In a reversal this is the reversal's own trace number; the number of the reversed payment
    // travels in the Stan of the reversal details.
    wire->Stan = toHeapPtr(channel->stan, context);
    wire->TerminalId = toHeapPtr(channel->terminalId, context);
    return wire;
}

// Takes a plain reference, because the channel record holds its device directly and not as an
// optional. A payment without a device therefore arrives here as a default record. The wire object
// is created first, and the helper then decides whether it or null is returned.
AuthorizationEntryPointMessagesRequest__Device*
convertToGsoapStructPtr(TransactionProcessor::Payments::ElectronicFundsTransfer::PaymentDeviceDetails const& device,
                        soap* context)
{
    return deviceWireOrNull(created(soap_new_AuthorizationEntryPointMessagesRequest__Device(context)), device, context);
}

AuthorizationEntryPointMessagesRequest__ReversalRequestDetails*
convertToGsoapStructPtr(boost::optional<EftAuthorizationReversalRequestDetails> const& reversal, soap* context)
{
    if (!reversal)
        return nullptr;
    auto* const wire = created(soap_new_AuthorizationEntryPointMessagesRequest__ReversalRequestDetails(context));
    wire->AcquirerReferenceData = optionalTextPtr(reversal->getAcquirerReferenceDataField(), context);
    wire->AuthCode = optionalTextPtr(reversal->getAuthCodeField(), context);
    // The time is sent through a pointer, so a reversal without an earlier authorization can leave
    // it out, whereas the transaction time of the request is always assigned.
    if (auto const& authTime = reversal->getAuthDateTimeUtcField())
        wire->AuthDateTimeUtc = boostPtimeToTimeTPtr(*authTime, context);
    wire->EftPaymentId = optionalTextPtr(reversal->getEftPaymentIdField(), context);
    wire->IssuerScriptResult = optionalTextPtr(reversal->getIssuerScriptResultField(), context);
    // Unset when the payment had no reversal record; the pointer is then not assigned.
    if (auto const& stan = reversal->getStanField())
        wire->Stan = toHeapPtr(*stan, context);
    // Always written: a reversal that says nothing about fraud is one not suspected of it.
    wire->SuspectedFraud = toHeapPtr(reversal->getSuspectedFraudField().value_or(false), context);
    return wire;
}

AuthorizationEntryPointMessagesRequest__TokenDetails*
convertToGsoapStructPtr(boost::optional<EftAuthorizationTokenDetails> const& token, soap* context)
{
    if (!token)
        return nullptr;
    // Token and card details are converted independently of each other. Which of them exist was
    // settled by the capture mode when the model was built, so this code does not check for the
    // other one.
    auto* const wire = created(soap_new_AuthorizationEntryPointMessagesRequest__TokenDetails(context));
    wire->MerchantTokenId = toHeapPtr(token->merchantTokenId, context);
    return wire;
}

} // namespace ServerClient
