/*
 * Builds the payment that the demos work on, filling in the sale itself, the card with its chip
 * data, the EMV results and the reading device. Each call gives a payment with a new transaction
 * id and the current time; everything else is fixed. No authorization result or settlement status
 * is set here, since the authorization and settlement demos add those. The function is inline so
 * that several source files can include this header without duplicate definitions.
 */
#pragma once

#include <EftPayment.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/uuid/random_generator.hpp>

#include <memory>

// A contactless chip sale of GBP 12.34 as the terminal's payment model holds it after the card
// was read. The card data is the encrypted block a PIN pad would produce.
inline TransactionProcessor::Payments::ElectronicFundsTransfer::Payment makeSamplePayment()
{
    namespace Payments = TransactionProcessor::Payments;
    // The transaction summary demo reuses this id for its payment record and both receipts.
    Payments::ElectronicFundsTransfer::Payment payment("demo-payment-1");
    payment.setTransactionId(boost::uuids::random_generator()());
    // UTC with whole seconds, matching the demos' later conversion to epoch seconds.
    payment.setTransactionDateTimeUtc(boost::posix_time::second_clock::universal_time());
    // The amount is in minor units: 1234 with two decimal places is 12.34, and 826 is the ISO 4217
    // number for GBP. The receipts in the transaction summary demo spell out this amount.
    payment.setAmountDetails(std::make_shared<Payments::AmountDetails>(1234, Payments::Currency(826, 2)));
    payment.setCaptureMode(Payments::CaptureModeType::IntegratedCircuitCard);
    payment.setCardholderEngagementMethod(Payments::CardholderEngagementMethodType::CardholderPresent);
    payment.setCardholderVerificationMethod(Payments::CardholderVerificationMethodType::EncipherPinOnline);
    payment.setAuthorizationType(Payments::AuthorizationType::Sale);
    // The ISO 3166 number of the United Kingdom, which happens to equal the currency's number but
    // is a separate setting.
    payment.setCountryId(826);
    payment.setMerchantReference("demo-order-42");
    payment.setCardAcceptorNumber("CAN-0001");
    payment.setTerminalIdentifier("TID-0001");
    payment.setSystemTraceAuditNumber(1);

    auto card = std::make_shared<Payments::CardDetails>();
    card->setEncryptedCardData("3F9A0C41D2E8B7765A0C1E29F4B3D8A1");
    card->setEncryptionKeyId("DEMO-KEY-01");
    card->setEncryptionType(Payments::EncryptionType::Rsa);
    card->setEncryptedCardDataFormatType(Payments::EncryptedCardDataFormatType::Standard);
    // Scheme, product and sub-product get the distinct ids 1, 10 and 100, so a mix-up between the
    // three levels shows in the output.
    card->setIssuerIdentificationNumberRangeSchemeConfiguration(
        std::make_shared<Payments::IssuerIdentificationNumberRangeSchemeConfiguration>(1));
    card->setIssuerIdentificationNumberRangeProductConfiguration(
        std::make_shared<Payments::IssuerIdentificationNumberRangeProductConfiguration>(10));
    card->setIssuerIdentificationNumberRangeSubProductConfiguration(
        std::make_shared<Payments::IssuerIdentificationNumberRangeSubProductConfiguration>(100));
    // The chip's data belongs to the card and is attached to it, while the EMV results below are
    // set on the payment itself.
    auto chip = std::make_shared<Payments::IntegratedCircuitCardDetails>();
    chip->setApplicationCryptogramFirstGenerate("1122334455667788");
    chip->setApplicationPanSequenceNumber("01");
    chip->setApplicationInterchangeProfile("1980");
    chip->setApplicationTransactionCounter("0042");
    chip->setApplicationIdentifier("A0000000031010");
    card->setIntegratedCircuitCardDetails(chip);
    payment.setCardDetails(card);

    auto emv = std::make_shared<Payments::ElectronicFundsTransfer::EmvDetails>();
    emv->setCryptogramInformationDataFirstGenerate(0x80);
    emv->setTerminalVerificationResultFirstGenerate("0000008000");
    emv->setUnpredictableNumber("1A2B3C4D");
    payment.setEmvDetails(emv);

    auto device = std::make_shared<Payments::ElectronicFundsTransfer::PaymentDeviceDetails>();
    device->setTerminalType("22");
    device->setEmvTerminalCapabilities("E0F8C8");
    payment.setPaymentDeviceDetails(device);
    return payment;
}
