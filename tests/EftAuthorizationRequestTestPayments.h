/*
 * Builds host payment records filled with fixed sample values and gives tests a way to compare
 * optional results with plain ones. Small builders make the single parts, and fullPayment
 * assembles amounts, card, EMV data and device into one payment, with card() pulling in chipCard()
 * on the way. Nothing is cached: a second call makes a new record with equal contents, so a test
 * can change what it received or call the builder again for the expected value. EXPECT_OPTIONAL_EQ
 * passes its two arguments to optionalEquals, which decides on presence first and on value second.
 */
#pragma once

#include <EftPayment.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/optional.hpp>
#include <boost/uuid/string_generator.hpp>

#include <gtest/gtest.h>

#include <memory>

// Host payments for the authorization request tests: every record present and every field
// distinct, so a test can tell which host value ended up where.
namespace EftAuthorizationRequestTestPayments
{

namespace Payments = TransactionProcessor::Payments;
namespace Eft = TransactionProcessor::Payments::ElectronicFundsTransfer;

inline boost::uuids::uuid transactionUuid()
{
    return boost::uuids::string_generator()("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
}

inline boost::posix_time::ptime transactionTime()
{
    return boost::posix_time::ptime(boost::gregorian::date(2024, 3, 5), boost::posix_time::time_duration(14, 7, 9));
}

// The amount counts minor units and the exponent says how many of its digits are decimals: 12345
// stands for 123.45 with the default exponent 2 and for 12.345 with exponent 3.
inline std::shared_ptr<Payments::AmountDetails> amounts(std::uint64_t amount, int currencyId, int exponent = 2)
{
    return std::make_shared<Payments::AmountDetails>(amount, Payments::Currency(currencyId, exponent));
}

inline std::shared_ptr<Eft::EmvDetails> emvDetails()
{
    auto emv = std::make_shared<Eft::EmvDetails>();
    // In EMV coding 0x80 in the first generate asks for online authorization and 0x40 in the
    // second is an approval. The paired values below differ in their last digit, so a result shows
    // which of the two it was taken from.
    emv->setCryptogramInformationDataFirstGenerate(0x80);
    emv->setCryptogramInformationDataSecondGenerate(0x40);
    emv->setTerminalVerificationResultFirstGenerate("0000008000");
    emv->setTerminalVerificationResultSecondGenerate("0000008001");
    emv->setTransactionStatusInformationFirstGenerate("E800");
    emv->setTransactionStatusInformationSecondGenerate("E801");
    emv->setIadFirstGen("06010A03A0A000");
    emv->setIadSecondGen("06010A03A0A001");
    emv->setTerminalApplicationVersionNumber("0002");
    emv->setUnpredictableNumber("1A2B3C4D");
    emv->setCardholderVerificationMethodResult("420300");
    emv->setEmvTerminalType("22");
    emv->setIssuerActionCodeDefault("F040008800");
    emv->setIssuerActionCodeDenial("0010000000");
    emv->setIssuerActionCodeOnline("F040009800");
    emv->setIssuerScriptResult("0000000000");
    auto cryptogram = std::make_shared<Eft::CryptogramDetails>();
    // Currency code as four digits of text; the settlement conversion turns it into the number
    // 826.
    cryptogram->setCryptogramCurrencyCode("0826");
    cryptogram->setCryptogramAmount("000000001234");
    // The day of transactionTime() written as YYMMDD.
    cryptogram->setCryptogramDate("240305");
    cryptogram->setCryptogramTransactionType("00");
    emv->setCryptogramDetails(cryptogram);
    return emv;
}

inline std::shared_ptr<Payments::IntegratedCircuitCardDetails> chipCard()
{
    auto chip = std::make_shared<Payments::IntegratedCircuitCardDetails>();
    chip->setApplicationCryptogramFirstGenerate("1122334455667788");
    chip->setApplicationCryptogramSecondGenerate("8877665544332211");
    chip->setApplicationPanSequenceNumber("01");
    chip->setApplicationInterchangeProfile("1980");
    chip->setApplicationTransactionCounter("0042");
    chip->setApplicationIdentifier("A0000000031010");
    chip->setApplicationUsageControl("FF00");
    chip->setCardApplicationVersionNumber("008C");
    return chip;
}

inline std::shared_ptr<Payments::CardDetails> card()
{
    auto card = std::make_shared<Payments::CardDetails>();
    // The level decides which of the three configurations below gives the scheme id in a
    // settlement: 1 leads to 11, 2 to 22 and 3 to 33.
    card->setProductProcessingLevel(1);
    card->setIssuerIdentificationNumberRangeSchemeConfiguration(
        std::make_shared<Payments::IssuerIdentificationNumberRangeSchemeConfiguration>(11));
    card->setIssuerIdentificationNumberRangeProductConfiguration(
        std::make_shared<Payments::IssuerIdentificationNumberRangeProductConfiguration>(22));
    card->setIssuerIdentificationNumberRangeSubProductConfiguration(
        std::make_shared<Payments::IssuerIdentificationNumberRangeSubProductConfiguration>(33));
    card->setCardCollectionId(7);
    // The lengths of these secrets matter as well as their text: the masking test expects 33
    // characters here, 8 for the key id and 12 for the initialization vector.
    card->setEncryptedCardData("ENCRYPTEDCARDDATA0123456789ABCDEF");
    card->setEncryptionKeyId("KEY-0001");
    card->setEncryptionType(Payments::EncryptionType::Rsa);
    card->setEncryptionKeyInitializationVector("IV0123456789");
    card->setEncryptedCardDataFormatType(Payments::EncryptedCardDataFormatType::Standard);
    card->setIssueNumber("03");
    card->setStartDateMM("01");
    card->setStartDateYY("22");
    card->setContactlessFormFactorIndicator("FFI-1");
    card->setContactlessDiscretionaryData("DISC-1");
    card->setIntegratedCircuitCardDetails(chipCard());
    return card;
}

inline std::shared_ptr<Eft::PaymentDeviceDetails> device()
{
    auto device = std::make_shared<Eft::PaymentDeviceDetails>();
    device->setTerminalAttributes("A1");
    device->setTerminalAttributesUsed("A2");
    device->setEmvTerminalCapabilities("E0F8C8");
    device->setEmvTerminalCapabilitiesUsed("E0F8C9");
    device->setPointOfInteractionCapabilities("P1");
    device->setTerminalType("22");
    return device;
}

inline std::shared_ptr<Eft::AuthorizationResult> earlierAuthorization()
{
    auto result = std::make_shared<Eft::AuthorizationResult>("pay-1");
    // Three seconds after the transaction, 14:07:12, so the two times cannot be mistaken for each
    // other.
    result->setAuthorizationDateTime(transactionTime() + boost::posix_time::seconds(3));
    result->setAuthorizationCode("AUTH42");
    result->setAcquirerReferenceData("ARD-9");
    return result;
}

// A chip payment with everything a payment can carry, no currency conversion, no reversal.
inline Eft::Payment fullPayment(Payments::CaptureModeType mode = Payments::CaptureModeType::IntegratedCircuitCard)
{
    Eft::Payment payment("pay-1");
    payment.setTransactionId(transactionUuid());
    payment.setTransactionDateTimeUtc(transactionTime());
    // Minor units at exponent 2: the total is 123.45, with cashback 5.00, gratuity 2.50, donation
    // 1.00 and surcharge 0.75. Five different figures reveal a swapped pair.
    auto amount = amounts(12345, 826);
    amount->setCashback(500);
    amount->setGratuity(250);
    amount->setCharitableDonation(100);
    amount->setSurcharge(75);
    payment.setAmountDetails(amount);
    payment.setCardDetails(card());
    payment.setCaptureMode(mode);
    payment.setCardholderEngagementMethod(Payments::CardholderEngagementMethodType::MailOrder);
    payment.setCardholderVerificationMethod(Payments::CardholderVerificationMethodType::EncipherPinOnline);
    payment.setAuthorizationType(Payments::AuthorizationType::SaleWithCashback);
    payment.setMerchantDepartmentId(17);
    payment.setCountryId(826);
    payment.setMerchantReference("merchant-ref-1");
    payment.setAcquirerId(5);
    payment.setPaymentChannelId(6);
    payment.setPaymentChannelCounter(8);
    payment.setPreauthorizationReference("preauth-1");
    payment.setReasonOnlineCode("1508");
    payment.setCardAcceptorNumber("CAN-123");
    payment.setTerminalIdentifier("TID-77");
    payment.setSystemTraceAuditNumber(4711);
    payment.setTokenDetails(std::make_shared<Payments::TokenDetails>("TOKEN-XYZ-0001"));
    auto cardholder = std::make_shared<Payments::CardholderDetails>();
    cardholder->setAddressVerificationSystemHouseNumber("12");
    cardholder->setAddressVerificationSystemPostcode("AB1 2CD");
    payment.setCardholderDetails(cardholder);
    payment.setEmvDetails(emvDetails());
    auto pin = std::make_shared<Eft::OnlinePinDetails>();
    pin->setKeySerialNumber("FFFF9876543210E00001");
    pin->setKeySerialNumberDescriptor("A05");
    pin->setPinBlock("1234567890ABCDEF");
    payment.setOnlinePinDetails(pin);
    payment.setPaymentDeviceDetails(device());
    return payment;
}

// Optionals of the request model compared with a gtest message, without needing the records
// to be printable (boost's optional refuses to stream without its io header).
template <typename T>
::testing::AssertionResult optionalEquals(boost::optional<T> const& actual, boost::optional<T> const& expected)
{
    // Presence has to be settled first, because the value comparison below dereferences both
    // sides.
    if (actual.has_value() != expected.has_value())
        return ::testing::AssertionFailure() << (actual ? "present" : "empty") << ", expected "
                                             << (expected ? "present" : "empty");
    // Both sides are present or both are empty by now, so testing one is enough. Negating == means
    // that T needs no operator != of its own. Two empty optionals count as equal.
    if (actual && !(*actual == *expected))
        return ::testing::AssertionFailure() << "values differ";
    return ::testing::AssertionSuccess();
}

// Takes a plain expected value and wraps it, so an empty actual never matches it. T(expected)
// allows a different source type, provided T can be built from it. If expected is already an
// optional of T, the overload above is more specialized and is chosen instead.
template <typename T, typename U>
::testing::AssertionResult optionalEquals(boost::optional<T> const& actual, U const& expected)
{
    return optionalEquals(actual, boost::optional<T>(T(expected)));
}

} // namespace EftAuthorizationRequestTestPayments

// The leading :: lets the macro work from any namespace. The preprocessor splits arguments at
// commas inside braces, so a braced expected value needs its own parentheses, as in
// (EftSettlementAmounts{978, 7.0, 0.0, 0.0, 0.0, 0.0}).
#define EXPECT_OPTIONAL_EQ(actual, expected)                                                                          \
    EXPECT_TRUE(::EftAuthorizationRequestTestPayments::optionalEquals((actual), (expected)))
