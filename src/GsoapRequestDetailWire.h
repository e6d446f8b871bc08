#pragma once

#include "GsoapValueConversions.h"

#include <ContactlessDetails.h>

#include <PaymentDeviceDetails.h>

#include <stdsoap2.h>

#include <string>

// The parts of the EFT requests' wire detail records that authorization and settlement fill
// alike: their generated classes differ, but the members are named the same and carry the
// same values. Each service creates its own object (checked), hands it in, and converts its
// enumerations with its own maps.
namespace ServerClient
{

// The amounts as decimal texts and the 16-bit currency id; a 0.0 amount is left out, the
// object is kept.
template <typename Wire, typename AmountsRecord>
Wire* amountsWire(Wire* wire, AmountsRecord const& amounts, soap* context)
{
    wire->Amount = doubleToStringPtr(amounts.amount, context);
    wire->Cashback = doubleToStringPtr(amounts.cashback, context);
    wire->CharitableDonation = doubleToStringPtr(amounts.charitableDonation, context);
    wire->CurrencyId = intToShortPtr(amounts.currencyId, context);
    wire->Gratuity = doubleToStringPtr(amounts.gratuity, context);
    wire->Surcharge = doubleToStringPtr(amounts.surcharge, context);
    return wire;
}

// The card's identifiers and its texts, given its initialisation vector (the services name
// that member differently); the enumerations are the caller's.
template <typename Wire, typename CardRecord>
void fillCardValues(Wire& wire, CardRecord const& card, std::string const& iv, soap* context)
{
    wire.CardCollectionId = toHeapPtr(card.cardCollectionId, context);
    wire.CardSchemeId = toHeapPtr(card.cardSchemeId, context);
    wire.EncryptedCardData = toHeapPtr(card.encryptedCardData, context);
    wire.EncryptionKeyId = toHeapPtr(card.encryptionKeyId, context);
    wire.IV = toHeapPtr(iv, context);
    wire.IssueNo = toHeapPtr(card.issueNumber, context);
    wire.StartMM = toHeapPtr(card.startDateMM, context);
    wire.StartYY = toHeapPtr(card.startDateYY, context);
}

// A contactless record says something when either of its texts is set.
inline bool carriesContactlessData(ContactlessDetails const& contactless)
{
    return !contactless.formFactorIndicator.empty() || !contactless.discretionaryData.empty();
}

template <typename Wire>
Wire* contactlessWire(Wire* wire, ContactlessDetails const& contactless, soap* context)
{
    wire->ContactlessDiscretionaryData = toHeapPtr(contactless.discretionaryData, context);
    wire->FormFactorIndicator = toHeapPtr(contactless.formFactorIndicator, context);
    return wire;
}

// The conversion's decimals (the rate too, with six decimals) and the merchant currency id;
// the indicator is the caller's.
template <typename Wire, typename ConversionRecord>
void fillConversionValues(Wire& wire, ConversionRecord const& dcc, soap* context)
{
    wire.CommissionFee = doubleToStringPtr(dcc.commissionFee, context);
    wire.ConversionRate = doubleToStringPtr(dcc.conversionRate, context);
    wire.MarkupFee = doubleToStringPtr(dcc.markupFee, context);
    wire.MerchantCurrencyAmount = doubleToStringPtr(dcc.merchantCurrencyAmount, context);
    wire.MerchantCurrencyId = intToShortPtr(dcc.merchantCurrencyId, context);
}

// The terminal's six capability texts; a device that has none is deleted again and gives
// null, so the payment channel carries no Device element.
template <typename Wire>
Wire* deviceWireOrNull(Wire* wire, TransactionProcessor::Payments::ElectronicFundsTransfer::PaymentDeviceDetails const& device,
                       soap* context)
{
    wire->Attributes = toHeapPtr(device.getTerminalAttributes(), context);
    wire->AttributesUsed = toHeapPtr(device.getTerminalAttributesUsed(), context);
    wire->Capabilities = toHeapPtr(device.getEmvTerminalCapabilities(), context);
    wire->CapabilitiesUsed = toHeapPtr(device.getEmvTerminalCapabilitiesUsed(), context);
    wire->PoiCapabilities = toHeapPtr(device.getPointOfInteractionCapabilities(), context);
    wire->TerminalType = toHeapPtr(device.getTerminalType(), context);
    if (!wire->Attributes && !wire->AttributesUsed && !wire->Capabilities && !wire->CapabilitiesUsed
        && !wire->PoiCapabilities && !wire->TerminalType)
    {
        soap_delete(context, wire);
        return nullptr;
    }
    return wire;
}

} // namespace ServerClient
