/*
 * Builds the host's authorization result from the answer of the Authorize call.
 * convertFromGsoapresponse walks the answer once: plain elements go straight to a setter, nested
 * groups go to the set helpers, and outcome enumerations go through the convertFromGsoapEnumPtr
 * overloads, which share singleBitOutcome. The result under construction is the only state, passed
 * by reference to the helpers, while the answer is only read.
 */
#include "EftAuthorizationResponseConversionFunctions.h"

#include "LogMacros.h"
#include "SingleBitEnumeration.h"
#include "WireTime.h"

#include <cstdint>
#include <memory>

namespace ServerClient
{

namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;
using namespace ServerClientBlob;

namespace
{

// Wire outcomes count 1, 2, 3, 4; the host keeps them as the bits 1, 2, 4, 8.
template <typename Host, typename Wire>
Host singleBitOutcome(Wire const& value, std::int32_t highest, char const* outOfRangeText)
{
    // Compared as a plain number, because the answer may hold a value for which the wire
    // enumeration has no name.
    auto const number = static_cast<std::int32_t>(value);
    // The check comes before the bit conversion, so only 1 to highest reaches it. Wire number 3
    // gives bit 4, for example, and 0 is turned away here together with the numbers above the
    // range.
    if (number < 1 || number > highest)
    {
        SC_LOG(3) << outOfRangeText << number;
        // Zero has no bit set, so it cannot be mistaken for one of the real outcomes, the lowest
        // of which is 1.
        return static_cast<Host>(0);
    }
    return static_cast<Host>(singleBitOfWireNumber(number));
}

} // namespace

Eft::AuthorizationResult convertFromGsoapresponse(_Services__AuthorizeResponse const& response)
{
    Eft::AuthorizationResult result;
    AuthorizationEntryPointMessagesResponse__EftResponse const* const answer = response.AuthorizeResult;
    // Without an AuthorizeResult the result goes back as constructed: no setter has run, the one
    // for the error code included.
    if (answer == nullptr)
        return result;

    // Optional elements are pointers that are null when absent, so each is tested before it is
    // dereferenced. A new element needs the same test.
    if (answer->AuthCode)
        result.setAuthorizationCode(*answer->AuthCode);
    if (answer->AuthDateTimeUtc)
        result.setAuthorizationDateTime(hostTimeOf(*answer->AuthDateTimeUtc));
    // A present enumeration with an unknown number still reaches the setter, as 0. That differs
    // from an absent element, for which the setter is not called.
    if (answer->AuthEntity)
        result.setAuthorizationEntity(convertFromGsoapEnumPtr(*answer->AuthEntity));
    if (answer->AvsHouseNumberResult)
        result.setAddressVerificationSystemHouseNumberResult(convertFromGsoapEnumPtr(*answer->AvsHouseNumberResult));
    if (answer->AvsPostcodeResult)
        result.setAddressVerificationSystemPostcodeResult(convertFromGsoapEnumPtr(*answer->AvsPostcodeResult));
    if (answer->CardAcceptorDisplayData)
        result.setCardAcceptorDisplayData(*answer->CardAcceptorDisplayData);
    if (answer->CardAcceptorPrinterData)
        result.setCardAcceptorPrinterData(*answer->CardAcceptorPrinterData);
    // The nested groups are passed on untested, since each set helper checks its own pointer for
    // null.
    setCardDetails(result, answer->CardDetails);
    if (answer->CscResult)
        result.setCardSecurityCodeResult(convertFromGsoapEnumPtr(*answer->CscResult));
    if (answer->EftPaymentId)
        result.setElectronicFundsTransferPaymentId(*answer->EftPaymentId);
    setEmvResult(result, answer->EmvResult);
    // The one setter here that also runs for an absent element: it then writes 0, so a caller
    // cannot tell a missing error code from an explicit 0.
    result.setErrorCode(answer->ErrorCode ? *answer->ErrorCode : 0);
    if (answer->ErrorMessage)
        result.setErrorMessage(*answer->ErrorMessage);
    if (answer->MerchantTokenId)
        result.setMerchantTokenId(*answer->MerchantTokenId);
    setPaymentChannel(result, answer->PaymentChannel);
    if (answer->PinPadData)
        result.setPinPadData(*answer->PinPadData);
    if (answer->PreAuthReference)
        result.setPreauthorizationReference(*answer->PreAuthReference);
    if (answer->RecurringPaymentDeclineResult)
        result.setRecurringPaymentDeclineResult(convertFromGsoapEnumPtr(*answer->RecurringPaymentDeclineResult));
    if (answer->ReferralNumber)
        result.setReferralNumber(*answer->ReferralNumber);
    if (answer->ResponseCode)
        result.setResponseCode(*answer->ResponseCode);
    // Handed over as it stands, unlike AuthDateTimeUtc, which goes through hostTimeOf.
    if (answer->ResponseTime)
        result.setResponseTime(*answer->ResponseTime);
    setReversalResponseDetails(result, answer->ReversalResponseDetails);
    if (answer->SchemeReferenceData)
        result.setSchemeReferenceData(*answer->SchemeReferenceData);
    return result;
}

void setCardDetails(Eft::AuthorizationResult& result, AuthorizationEntryPointMessagesResponse__CardDetails const* cardDetails)
{
    if (cardDetails == nullptr)
        return;
    // Works on the card record the result already holds, if there is one, so values set earlier
    // survive when the answer leaves their element out. The EMV and payment channel helpers start
    // from a new record instead.
    std::shared_ptr<Eft::AuthorizationResultCardDetails> target = result.getCardDetails();
    if (!target)
        target = std::make_shared<Eft::AuthorizationResultCardDetails>();
    if (cardDetails->CardSchemeId)
        target->setCardSchemeId(*cardDetails->CardSchemeId);
    if (cardDetails->ExpiryMM)
        target->setExpiryDateMM(*cardDetails->ExpiryMM);
    if (cardDetails->ExpiryYY)
        target->setExpiryDateYY(*cardDetails->ExpiryYY);
    if (cardDetails->IssueNo)
        target->setIssueNumber(*cardDetails->IssueNo);
    if (cardDetails->PanStarred)
        target->setStarredPrimaryAccountNumber(*cardDetails->PanStarred);
    if (cardDetails->StartMM)
        target->setStartDateMM(*cardDetails->StartMM);
    if (cardDetails->StartYY)
        target->setStartDateYY(*cardDetails->StartYY);
    // Needed for a record made above, which the result does not know yet; for a record it already
    // held this hands back the same pointer.
    result.setCardDetails(target);
}

void setEmvResult(Eft::AuthorizationResult& result, AuthorizationEntryPointMessagesResponse__EmvResult const* emvResult)
{
    if (emvResult == nullptr)
        return;
    // A new record is set even when the element holds neither data field, so an empty EmvResult
    // element still differs from a missing one.
    auto target = std::make_shared<Eft::EmvResult>();
    if (emvResult->Iad)
        target->setIssuerAuthenticationData(*emvResult->Iad);
    if (emvResult->Isd)
        target->setIssuerScriptData(*emvResult->Isd);
    result.setEmvResult(target);
}

// The answer reuses the payment channel type of the request, hence the Request in the parameter's
// type name; a change to that wire type touches both directions.
void setPaymentChannel(Eft::AuthorizationResult& result,
                       AuthorizationEntryPointMessagesRequest__PaymentChannel const* paymentChannel)
{
    if (paymentChannel == nullptr)
        return;
    auto target = std::make_shared<Eft::PaymentChannelDetails>();
    if (paymentChannel->CardAcceptorNumber)
        target->setCardAcceptorNumber(*paymentChannel->CardAcceptorNumber);
    if (paymentChannel->Stan)
        target->setSystemTraceAuditNumber(*paymentChannel->Stan);
    if (paymentChannel->TerminalId)
        target->setTerminalIdentifier(*paymentChannel->TerminalId);
    result.setPaymentChannelDetails(target);
}

void setReversalResponseDetails(Eft::AuthorizationResult& result,
                                AuthorizationEntryPointMessagesResponse__ReversalResponseDetails const* reversalResponse)
{
    // The group is tested before its member, as the second test dereferences it. There is no
    // record for this group on the host side: its reference data goes directly on the result.
    if (reversalResponse != nullptr && reversalResponse->AcquirerReferenceData != nullptr)
        result.setAcquirerReferenceData(*reversalResponse->AcquirerReferenceData);
}

Eft::AddressVerificationSystemResultType convertFromGsoapEnumPtr(AuthorizationEntryPointMessages__AvsResultType const& value)
{
    // Four outcomes: wire 4 becomes 8, and wire 5 gives 0 with a log line.
    return singleBitOutcome<Eft::AddressVerificationSystemResultType>(
        value, 4, "convertFromGsoapEnumPtr::Authorization::AuthorizationEntryPointMessages__AvsResultType out of range = ");
}

Eft::CardSecurityCodeResultType convertFromGsoapEnumPtr(AuthorizationEntryPointMessages__CscResultType const& value)
{
    // This enumeration has only three outcomes, so the highest host value is 4 and a wire 4 counts
    // as out of range.
    return singleBitOutcome<Eft::CardSecurityCodeResultType>(
        value, 3, "convertFromGsoapEnumPtr::Authorization::AuthorizationEntryPointMessages__CscResultType out of range = ");
}

Eft::AuthorizationEntityType convertFromGsoapEnumPtr(AuthorizationEntryPointMessages__AuthEntityType const& value)
{
    return singleBitOutcome<Eft::AuthorizationEntityType>(
        value, 4, "convertFromGsoapEnumPtr::Authorization::AuthorizationEntryPointMessages__AuthEntityType out of range = ");
}

Eft::RecurringPaymentDeclineResultType
convertFromGsoapEnumPtr(AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType const& value)
{
    // The bound of 4 must grow along with the wire enumeration, or a new outcome would arrive as
    // 0.
    return singleBitOutcome<Eft::RecurringPaymentDeclineResultType>(
        value, 4,
        "convertFromGsoapEnumPtr::Authorization::AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType out of range = ");
}

} // namespace ServerClient
