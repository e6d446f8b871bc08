#pragma once

// The bare side's fill of the detail records that the authorization and the settlement requests
// carry alike for the test suite's full payment: their generated classes differ, but the members
// are named the same and the library writes the same values into them. What depends on the
// service (its enumerations, its choice of cryptogram) is the caller's.

#include "BenchSupport.h"

namespace bench
{

template <typename Amounts>
Amounts* fullPaymentAmounts(Amounts* amounts, soap* s)
{
    amounts->Amount = text(s, "123.450000");
    amounts->Cashback = text(s, "5.000000");
    amounts->CharitableDonation = text(s, "1.000000");
    amounts->CurrencyId = value<short>(s, 826);
    amounts->Gratuity = text(s, "2.500000");
    amounts->Surcharge = text(s, "0.750000");
    return amounts;
}

template <typename Card>
Card* fullPaymentCardTexts(Card* card, soap* s)
{
    card->CardCollectionId = value(s, 7);
    card->CardSchemeId = value(s, 11);
    card->EncryptedCardData = text(s, "ENCRYPTEDCARDDATA0123456789ABCDEF");
    card->EncryptionKeyId = text(s, "KEY-0001");
    card->IV = text(s, "IV0123456789");
    card->IssueNo = text(s, "03");
    card->StartMM = text(s, "01");
    card->StartYY = text(s, "22");
    return card;
}

// The chip card's and the terminal's EMV texts, all but the cryptogram the service chooses.
template <typename Emv>
Emv* fullPaymentEmvTexts(Emv* emv, soap* s)
{
    emv->Aid = text(s, "A0000000031010");
    emv->Aip = text(s, "1980");
    emv->ApplicationPanSequenceNumber = text(s, "01");
    emv->Atc = text(s, "0042");
    emv->Auc = text(s, "FF00");
    emv->CryptogramAmount = text(s, "000000001234");
    emv->CryptogramCurrencyCode = value<short>(s, 826);
    emv->CryptogramDate = text(s, "240305");
    emv->CryptogramTransactionType = text(s, "00");
    emv->Cvmr = text(s, "420300");
    emv->EmvTerminalType = text(s, "22");
    emv->Iac = text(s, "F0400088000010000000F040009800");
    emv->TerminalApplicationVersionNumber = text(s, "0002");
    emv->UnpredictableNumber = text(s, "1A2B3C4D");
    return emv;
}

template <typename Channel, typename Device>
Channel* fullPaymentChannel(Channel* channel, Device* device, soap* s)
{
    channel->AcquirerId = value(s, 5);
    channel->CardAcceptorNumber = text(s, "CAN-123");
    device->Attributes = text(s, "A1");
    device->AttributesUsed = text(s, "A2");
    device->Capabilities = text(s, "E0F8C8");
    device->CapabilitiesUsed = text(s, "E0F8C9");
    device->PoiCapabilities = text(s, "P1");
    device->TerminalType = text(s, "22");
    channel->Device = device;
    channel->Stan = value(s, 4711);
    channel->TerminalId = text(s, "TID-77");
    return channel;
}

} // namespace bench
