#pragma once

#include "ServerClientBlobH.h"

#include <AuthorizationResult.h>
#include <EftPaymentEnumerations.h>

// The Authorize answer as the host's authorization result. Each element the answer holds is
// handed to the matching host setter; an absent one leaves the host's default, except the
// error code, whose absence means success.
namespace ServerClient
{

TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult
convertFromGsoapresponse(ServerClientBlob::_Services__AuthorizeResponse const& response);

// Each does nothing for a null element.
void setCardDetails(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult& result,
                    ServerClientBlob::AuthorizationEntryPointMessagesResponse__CardDetails const* cardDetails);
void setEmvResult(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult& result,
                  ServerClientBlob::AuthorizationEntryPointMessagesResponse__EmvResult const* emvResult);
void setPaymentChannel(TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult& result,
                       ServerClientBlob::AuthorizationEntryPointMessagesRequest__PaymentChannel const* paymentChannel);
void setReversalResponseDetails(
    TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult& result,
    ServerClientBlob::AuthorizationEntryPointMessagesResponse__ReversalResponseDetails const* reversalResponse);

// The wire outcomes as the host's single-bit values; NotSet or an unknown value gives 0 and
// a level-3 line.
TransactionProcessor::Payments::ElectronicFundsTransfer::AddressVerificationSystemResultType
convertFromGsoapEnumPtr(ServerClientBlob::AuthorizationEntryPointMessages__AvsResultType const& value);
TransactionProcessor::Payments::ElectronicFundsTransfer::CardSecurityCodeResultType
convertFromGsoapEnumPtr(ServerClientBlob::AuthorizationEntryPointMessages__CscResultType const& value);
TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationEntityType
convertFromGsoapEnumPtr(ServerClientBlob::AuthorizationEntryPointMessages__AuthEntityType const& value);
TransactionProcessor::Payments::ElectronicFundsTransfer::RecurringPaymentDeclineResultType
convertFromGsoapEnumPtr(ServerClientBlob::AuthorizationEntryPointMessages__RecurringPaymentDeclineResultType const& value);

} // namespace ServerClient
