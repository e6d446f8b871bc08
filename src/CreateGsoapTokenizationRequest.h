#pragma once

#include "ServerClientBlobH.h"

#include <PaymentEnumerations.h>
#include <TokenizationRequest.h>

// The tokenization request model as the wire request of the Tokenize call. Every object and
// value is created in the given engine context and lives until the context is cleared; an
// unset member (0, an empty text, a value the wire cannot carry) is left out of the message.
namespace ServerClient
{

// Null when the engine cannot create the request object. Neither the model's merchant id
// nor its request id is sent, and no Reference.
ServerClientBlob::TokenizationEntryPoint__TokenizeRequest* createGsoapTokenizationRequest(TokenizationRequest const& request,
                                                                                          soap* context);

// Null, and a level-3 line, for a format the wire does not have.
ServerClientBlob::TokenizationEntryPoint__EncryptedCardDataFormatType*
convertToGsoapEnumPtrTok(TransactionProcessor::Payments::EncryptedCardDataFormatType const& value, soap* context);

// Null for Aes, which the tokenization service does not know (a level-2 line), and for a
// number outside the host's enumeration (a level-3 line).
ServerClientBlob::TokenizationEntryPoint__EncryptionType*
convertToGsoapEnumPtrTok(TransactionProcessor::Payments::EncryptionType const& value, soap* context);

} // namespace ServerClient
