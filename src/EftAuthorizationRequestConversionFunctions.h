#pragma once

#include "ServerClientBlobH.h"

#include <ContactlessDetails.h>
#include <EftAuthorizationAmounts.h>
#include <EftAuthorizationCardDetails.h>
#include <EftAuthorizationCardholderDetails.h>
#include <EftAuthorizationDynamicCurrencyConversionDetails.h>
#include <EftAuthorizationEmvDetails.h>
#include <EftAuthorizationPaymentChannelDetails.h>
#include <EftAuthorizationRequest.h>
#include <EftAuthorizationReversalRequestDetails.h>
#include <EftAuthorizationTokenDetails.h>

#include <PaymentDeviceDetails.h>

#include <boost/optional.hpp>

// The authorization request model as the wire objects of the Authorize call. Every object
// and value is created in the given engine context and lives until the context is cleared;
// a detail group that is absent gives null, so its element is left out.
namespace ServerClient
{

// Null when the request would carry nothing but its merchant reference and date-time; the
// object is then released again.
ServerClientBlob::AuthorizationEntryPointMessagesRequest__EftRequest*
createGsoapAuthorizationRequest(EftAuthorizationRequest const& request, soap* context);

ServerClientBlob::AuthorizationEntryPointMessagesRequest__Amounts*
convertToGsoapStructPtr(boost::optional<EftAuthorizationAmounts> const& amounts, soap* context);

ServerClientBlob::AuthorizationEntryPointMessagesRequest__CardDetails*
convertToGsoapStructPtr(boost::optional<EftAuthorizationCardDetails> const& card, soap* context);

ServerClientBlob::AuthorizationEntryPointMessagesRequest__CardholderDetails*
convertToGsoapStructPtr(boost::optional<EftAuthorizationCardholderDetails> const& cardholder, soap* context);

// Null as well when both texts are empty.
ServerClientBlob::AuthorizationEntryPointMessagesRequest__ContactlessDetails*
convertToGsoapStructPtr(boost::optional<ContactlessDetails> const& contactless, soap* context);

ServerClientBlob::AuthorizationEntryPointMessagesRequest__Dcc*
convertToGsoapStructPtr(boost::optional<EftAuthorizationDynamicCurrencyConversionDetails> const& dcc, soap* context);

ServerClientBlob::AuthorizationEntryPointMessagesRequest__Emv*
convertToGsoapStructPtr(boost::optional<EftAuthorizationEmvDetails> const& emv, soap* context);

ServerClientBlob::AuthorizationEntryPointMessagesRequest__PaymentChannel*
convertToGsoapStructPtr(boost::optional<EftAuthorizationPaymentChannelDetails> const& channel, soap* context);

// Null as well when all six texts are empty.
ServerClientBlob::AuthorizationEntryPointMessagesRequest__Device* convertToGsoapStructPtr(
    TransactionProcessor::Payments::ElectronicFundsTransfer::PaymentDeviceDetails const& device, soap* context);

ServerClientBlob::AuthorizationEntryPointMessagesRequest__ReversalRequestDetails*
convertToGsoapStructPtr(boost::optional<EftAuthorizationReversalRequestDetails> const& reversal, soap* context);

ServerClientBlob::AuthorizationEntryPointMessagesRequest__TokenDetails*
convertToGsoapStructPtr(boost::optional<EftAuthorizationTokenDetails> const& token, soap* context);

} // namespace ServerClient
