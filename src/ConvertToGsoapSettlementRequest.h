#pragma once

#include "EftSettlementRequestEnumConversions.h"
#include "GsoapValueConversions.h"
#include "ServerClientBlobH.h"

#include <ContactlessDetails.h>
#include <DonationDetails.h>
#include <EftSettlementAmounts.h>
#include <EftSettlementCardDetails.h>
#include <EftSettlementDynamicCurrencyConversionDetails.h>
#include <EftSettlementEmvDetails.h>
#include <EftSettlementPaymentChannelDetails.h>
#include <EftSettlementRequest.h>
#include <EftSettlementReversalRequestDetails.h>
#include <EftSettlementTokenDetails.h>

#include <PaymentDeviceDetails.h>

#include <boost/optional.hpp>

#include <functional>
#include <type_traits>
#include <utility>

// The settlement request model as the wire objects of the Settle call. Every object and value
// is created in the given engine context and lives until the context frees its objects; an
// absent detail record gives null, so its element is left out. The model is only read.
namespace ServerClient
{

// Null when the request would carry no settlement data: nothing but its merchant reference,
// authentication details, send attempt and date-time. The object is then deleted again.
ServerClientBlob::SettlementEntryPoint__SettlementRequest*
createGsoapSettlementRequest(EftSettlementRequest const& request, soap* context);

ServerClientBlob::SettlementEntryPoint__Amounts*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementAmounts> const& amounts, soap* context);

ServerClientBlob::SettlementEntryPoint__CardDetails*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementCardDetails> const& card, soap* context);

// Null as well when both texts are empty.
ServerClientBlob::SettlementEntryPoint__ContactlessDetails*
convertToGsoapEnumPtrSt(boost::optional<ContactlessDetails> const& contactless, soap* context);

ServerClientBlob::SettlementEntryPoint__Dcc*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementDynamicCurrencyConversionDetails> const& dcc, soap* context);

ServerClientBlob::SettlementEntryPointModels__DonationDetails*
convertToGsoapEnumPtrSt(boost::optional<DonationDetails> const& donation, soap* context);

ServerClientBlob::SettlementEntryPoint__Emv*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementEmvDetails> const& emv, soap* context);

ServerClientBlob::SettlementEntryPoint__PaymentChannel*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementPaymentChannelDetails> const& channel, soap* context);

// Null as well when all six texts are empty.
ServerClientBlob::SettlementEntryPoint__Device* convertToGsoapEnumPtrSt(
    TransactionProcessor::Payments::ElectronicFundsTransfer::PaymentDeviceDetails const& device, soap* context);

ServerClientBlob::SettlementEntryPoint__ReversalRequestDetails*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementReversalRequestDetails> const& reversal, soap* context);

ServerClientBlob::SettlementEntryPoint__TokenDetails*
convertToGsoapEnumPtrSt(boost::optional<EftSettlementTokenDetails> const& token, soap* context);

// An optional model value copied by toHeapPtr; null when absent (and when toHeapPtr gives null).
template <typename T>
T* optionalToHeapPtr(boost::optional<T> const& value, soap* context)
{
    return value ? toHeapPtr(*value, context) : nullptr;
}

// An optional model value converted by the given function; null when absent.
template <typename T, typename R>
R* optionalFunctionWrapper(boost::optional<T> const& value, std::function<R*(T const&, soap*)> const& convert,
                           soap* context)
{
    return value ? convert(*value, context) : nullptr;
}

// An optional host enumeration through its convertToGsoapEnumPtrSt map; null when absent.
template <typename From,
          typename To = std::remove_pointer_t<decltype(convertToGsoapEnumPtrSt(std::declval<From const&>(), nullptr))>>
To* optionalEnumToEnumPtrSt(boost::optional<From> const& value, soap* context)
{
    return value ? convertToGsoapEnumPtrSt(*value, context) : nullptr;
}

} // namespace ServerClient
