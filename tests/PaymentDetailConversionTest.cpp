/*
 * Drives the conversions from host payment records to the EFT authorization detail records,
 * checking both the converted values and what is logged when a conversion gives nothing. Test
 * records come from the shared helpers (amounts, card, chipCard, emvDetails, fullPayment, device),
 * and each test changes just the part it is about. The conversions answer with an optional, so
 * tests check it before reading through it or read it directly where the input is known to
 * convert. A CapturingLogSink has to exist before the call whose log lines it is to hold, and its
 * constructor argument sets the level down to which lines are kept.
 */
#include "EftAuthorizationRequestTestPayments.h"

#include "EftAuthorizationDetailConversions.h"

#include <CapturingLogSink.h>
#include <CommonPaymentFunctions.h>

#include <gtest/gtest.h>

#include <string>

using namespace ServerClient;
using namespace EftAuthorizationRequestTestPayments;

namespace
{

TEST(PaymentDetailAmounts, ConvertsMinorUnitsByTheCurrencyExponent)
{
    struct Case
    {
        std::uint64_t amount;
        int exponent;
        double expected;
    };
    // The exponent is the number of decimal places to shift: 12345 with exponent 2 gives 123.45,
    // with 0 it stays 12345.0, and with 3 it gives 12.345. The zero amount checks that no exponent
    // turns nothing into something.
    for (Case const c : {Case{12345, 2, 123.45}, Case{12345, 0, 12345.0}, Case{12345, 3, 12.345}, Case{0, 2, 0.0}})
    {
        // The currency number is passed through unchanged and plays no part in the scaling; the
        // exponent alone decides it.
        auto const details = convertToEftAuthorizationAmount(amounts(c.amount, 978, c.exponent));
        ASSERT_TRUE(details);
        EXPECT_DOUBLE_EQ(details->amount, c.expected);
        EXPECT_EQ(details->currencyId, 978);
    }
}

TEST(PaymentDetailAmounts, AbsentPartsAreZeroAndPresentOnesConverted)
{
    auto record = amounts(1000, 0); // currency 0 is not range-checked here
    // No exponent is passed to amounts() above, so its default applies. The gratuity of 250
    // becoming 2.5 below shows that default to be 2, and that the optional parts are scaled like
    // the main amount.
    record->setGratuity(250);
    record->setSurcharge(0);
    auto const details = convertToEftAuthorizationAmount(record);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->currencyId, 0);
    EXPECT_DOUBLE_EQ(details->gratuity, 2.5);
    // Cashback and donation are not set by this test, while the surcharge is set to an explicit
    // zero. They all come out as 0.0, so a reader of the converted record cannot tell an absent
    // part from a zero one.
    EXPECT_EQ(details->cashback, 0.0);
    EXPECT_EQ(details->charitableDonation, 0.0);
    EXPECT_EQ(details->surcharge, 0.0);
}

TEST(PaymentDetailAmounts, NullRecordIsLoggedAtLevelTwo)
{
    CapturingLogSink sink(LOG_INFO);
    EXPECT_FALSE(convertToEftAuthorizationAmount(nullptr));
    EXPECT_TRUE(sink.contains("convertToEftAuthorizationAmount : amountDetails is null", LOG_INFO));
    // The same call is repeated with a sink that starts at warnings and must stay empty. Together
    // the two halves pin the level: a null record is reported as information, not as a warning or
    // error.
    CapturingLogSink quiet(LOG_WARNING);
    EXPECT_FALSE(convertToEftAuthorizationAmount(nullptr));
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(PaymentDetailCurrencyConversion, MerchantCurrencyMustBeAnIsoNumber)
{
    struct Case
    {
        int currencyId;
        bool accepted;
    };
    // One conversion record serves all the cases, so the merchant currency is the only thing that
    // changes between them.
    Eft::DynamicCurrencyConversionDetails dcc;
    dcc.setIndicator(Eft::DynamicCurrencyConversionIndicatorType::DccAccepted);
    dcc.setCommissionFee(1234);
    dcc.setMarkupFee(5);
    dcc.setConversionRate(0.8731);
    // The values sit on both sides of each limit: 0 and 1000 are just outside, 1 and 999 just
    // inside. The case of -826 shows that the sign is not dropped to make a valid number of it.
    for (Case const c : {Case{0, false}, Case{1, true}, Case{999, true}, Case{1000, false}, Case{-826, false}})
    {
        CapturingLogSink sink(LOG_TRACE);
        // The exponent 3 belongs to the merchant amount but scales the fees too: 5000 becomes 5.0,
        // the commission 1234 becomes 1.234 and the markup 5 becomes 0.005. The conversion rate is
        // already a plain number and is not scaled.
        auto const details = convertToEftAuthorizationDccDetails(dcc, amounts(5000, c.currencyId, 3));
        // This has to be an ASSERT, because the accepted branch reads through the optional.
        ASSERT_EQ(details.has_value(), c.accepted) << c.currencyId;
        if (c.accepted)
        {
            EXPECT_EQ(details->merchantCurrencyId, c.currencyId);
            EXPECT_DOUBLE_EQ(details->merchantCurrencyAmount, 5.0);
            EXPECT_DOUBLE_EQ(details->commissionFee, 1.234);
            EXPECT_DOUBLE_EQ(details->markupFee, 0.005);
            EXPECT_DOUBLE_EQ(details->conversionRate, 0.8731);
            EXPECT_EQ(details->indicator, Eft::DynamicCurrencyConversionIndicatorType::DccAccepted);
            EXPECT_TRUE(sink.lines().empty());
        }
        else
        {
            // A refused currency gives exactly one line, so the refusal is not reported again
            // further up the call chain.
            ASSERT_EQ(sink.lines().size(), 1u) << sink.joined();
            std::string const& line = sink.lines().front().text;
            // The name in the log line is not that of the function called here, so a search of the
            // logs for this failure has to use convertToEftAuthorizationDccConversion.
            EXPECT_NE(line.find("convertToEftAuthorizationDccConversion"), std::string::npos) << line;
            // Only the end of the line is compared, which leaves the text in front of the message
            // free to change. The rejected number is part of the message, for example "= 1000".
            std::string const message = "currencyId is not in the range 1->999, = " + std::to_string(c.currencyId);
            EXPECT_EQ(line.substr(line.size() - message.size()), message);
        }
    }
}

TEST(PaymentDetailCurrencyConversion, NullMerchantAmountIsCaughtAndLogged)
{
    CapturingLogSink sink(LOG_TRACE);
    // The null pointer must end in an empty optional and a log line, not in an exception reaching
    // the caller.
    EXPECT_FALSE(convertToEftAuthorizationDccDetails(Eft::DynamicCurrencyConversionDetails(), nullptr));
    EXPECT_TRUE(sink.contains("Amount details shared pointer is null"));
}

TEST(PaymentDetailCard, ProcessingLevelChoosesTheSchemeConfiguration)
{
    struct Case
    {
        int level;
        bool configurationPresent;
        boost::optional<int> schemeId;
        std::string logged;
    };
    // Levels 1, 2 and 3 select the scheme, product and sub-product configuration, whose ids 11, 22
    // and 33 differ so that a wrong choice shows. Levels 0 and 4 keep the configurations in place,
    // so the level alone is the cause of the failure.
    for (Case const& c : {Case{1, true, 11, ""}, Case{2, true, 22, ""}, Case{3, true, 33, ""},
                          Case{1, false, boost::none, "IinRangeSchemeConfiguration is null"},
                          Case{2, false, boost::none, "IinRangeProductConfiguration is null"},
                          Case{3, false, boost::none, "IinRangeSubProductConfiguration is null"},
                          Case{0, true, boost::none, "product processing level out of range, = 0"},
                          Case{4, true, boost::none, "product processing level out of range, = 4"}})
    {
        CapturingLogSink sink(LOG_TRACE);
        auto record = card();
        record->setProductProcessingLevel(c.level);
        if (!c.configurationPresent)
        {
            // All three are removed whatever the level, so the logged name proves which one the
            // conversion looked for. It also shows that there is no falling back from one
            // configuration to another.
            record->setIssuerIdentificationNumberRangeSchemeConfiguration(nullptr);
            record->setIssuerIdentificationNumberRangeProductConfiguration(nullptr);
            record->setIssuerIdentificationNumberRangeSubProductConfiguration(nullptr);
        }
        auto const details = convertToEftAuthorizationCardDetails(*record);
        ASSERT_EQ(details.has_value(), c.schemeId.has_value()) << c.level;
        if (c.schemeId)
        {
            EXPECT_EQ(details->cardSchemeId, *c.schemeId);
            EXPECT_TRUE(sink.lines().empty());
        }
        else
        {
            ASSERT_EQ(sink.lines().size(), 1u);
            EXPECT_NE(sink.lines()[0].text.find("convertToEftAuthorizationCardDetails"), std::string::npos);
            std::string const& line = sink.lines()[0].text;
            EXPECT_EQ(line.substr(line.size() - c.logged.size()), c.logged) << line;
        }
    }
}

TEST(PaymentDetailCard, CopiesTheCardAttributes)
{
    auto const details = convertToEftAuthorizationCardDetails(*card());
    ASSERT_TRUE(details);
    // The records are compared as a whole, so a field not assigned here is expected to keep its
    // default value. A new field filled by the conversion needs its expected value added here.
    EftAuthorizationCardDetails expected;
    expected.cardCollectionId = 7;
    expected.encryptionType = Payments::EncryptionType::Rsa;
    expected.encryptionKeyId = "KEY-0001";
    expected.encryptedCardData = "ENCRYPTEDCARDDATA0123456789ABCDEF";
    expected.iv = "IV0123456789";
    expected.encryptedCardDataFormatType = Payments::EncryptedCardDataFormatType::Standard;
    expected.startDateMM = "01";
    expected.startDateYY = "22";
    expected.issueNumber = "03";
    // This is the id that processing level 1 selects in the test above, so card() is set up with
    // that level.
    expected.cardSchemeId = 11;
    EXPECT_EQ(*details, expected);
}

TEST(PaymentDetailEmv, TakesFirstGenerateDataAndTheCryptogramRecord)
{
    auto const details = convertToEftAuthorizationEmvDetails(*emvDetails(), *chipCard());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->applicationCryptogram, "1122334455667788");
    EXPECT_EQ(details->applicationPanSequenceNumber, "01");
    EXPECT_EQ(details->aip, "1980");
    EXPECT_EQ(details->atc, "0042");
    EXPECT_EQ(details->tvr, "0000008000");
    EXPECT_EQ(details->tsi, "E800");
    EXPECT_EQ(details->iad, "06010A03A0A000");
    EXPECT_EQ(details->aid, "A0000000031010");
    EXPECT_EQ(details->auc, "FF00");
    EXPECT_EQ(details->cardApplicationVersionNumber, "008C");
    EXPECT_EQ(details->terminalApplicationVersionNumber, "0002");
    EXPECT_EQ(details->unpredictableNumber, "1A2B3C4D");
    EXPECT_EQ(details->cvmr, "420300");
    EXPECT_EQ(details->cid, "80");
    EXPECT_EQ(details->emvTerminalType, "22");
    EXPECT_EQ(details->iac, "F0400088000010000000F040009800");
    EXPECT_EQ(details->isr, "");
    EXPECT_EQ(details->cryptogramCurrencyCode, 826);
    EXPECT_EQ(details->cryptogramAmount, "000000001234");
    EXPECT_EQ(details->cryptogramDate, "240305");
    EXPECT_EQ(details->cryptogramTransactionType, "00");
}

TEST(PaymentDetailEmv, CryptogramCurrencyCodeIsReadAsDecimal)
{
    struct Case
    {
        char const* text;
        int expected;
    };
    // Reading stops at the first character that is not a digit, so "12ab" gives 12, while "XYZ"
    // and an empty text give 0 without failing the conversion. The leading zero of "0978" must not
    // switch to octal, where the 9 would end the number at once.
    for (Case const c : {Case{"0978", 978}, Case{"", 0}, Case{"826", 826}, Case{"XYZ", 0}, Case{"12ab", 12}})
    {
        auto emv = emvDetails();
        emv->getCryptogramDetails()->setCryptogramCurrencyCode(c.text);
        EXPECT_EQ(convertToEftAuthorizationEmvDetails(*emv, *chipCard())->cryptogramCurrencyCode, c.expected) << c.text;
    }
}

TEST(PaymentDetailEmv, OriginalAuthorizationCryptogramComesFirst)
{
    auto emv = emvDetails();
    // Only the currency and the amount are filled in, so that the date can show below whether the
    // two records are mixed.
    auto original = std::make_shared<Eft::CryptogramDetails>();
    original->setCryptogramCurrencyCode("0978");
    original->setCryptogramAmount("000000009999");
    emv->setOriginalAuthorizationCryptogramDetails(original);
    auto const preferred = convertToEftAuthorizationEmvDetails(*emv, *chipCard());
    EXPECT_EQ(preferred->cryptogramCurrencyCode, 978);
    EXPECT_EQ(preferred->cryptogramAmount, "000000009999");
    // The date stays empty although the ordinary cryptogram record has one. The original
    // authorization record replaces the other as a whole; its gaps are not filled field by field.
    EXPECT_EQ(preferred->cryptogramDate, "");

    // With neither cryptogram record the conversion still succeeds. The four cryptogram fields
    // fall back to 0 or empty text, while a value such as the tvr, which does not come from those
    // records, is kept.
    emv->setOriginalAuthorizationCryptogramDetails(nullptr);
    emv->setCryptogramDetails(nullptr);
    auto const none = convertToEftAuthorizationEmvDetails(*emv, *chipCard());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->cryptogramCurrencyCode, 0);
    EXPECT_EQ(none->cryptogramAmount, "");
    EXPECT_EQ(none->cryptogramDate, "");
    EXPECT_EQ(none->cryptogramTransactionType, "");
    EXPECT_EQ(none->tvr, "0000008000");
}

TEST(PaymentDetailEmv, CidIsOneByteInHexAndAMalformedCvmrFallsBack)
{
    struct Case
    {
        std::uint8_t cid;
        char const* cvmr;
        char const* expectedCid;
        char const* expectedCvmr;
    };
    // The cid is written as two lower-case hex digits with a leading zero where needed, so 0x0a
    // gives "0a". A cvmr of six hex digits passes through unchanged; an empty one, one of five
    // digits and one with a Z in it all become "000000".
    for (Case const c : {Case{0x00, "", "00", "000000"}, Case{0x40, "1F0302", "40", "1F0302"},
                         Case{0xff, "42030", "ff", "000000"}, Case{0x0a, "42Z300", "0a", "000000"}})
    {
        auto emv = emvDetails();
        emv->setCryptogramInformationDataFirstGenerate(c.cid);
        emv->setCardholderVerificationMethodResult(c.cvmr);
        auto const details = convertToEftAuthorizationEmvDetails(*emv, *chipCard());
        EXPECT_EQ(details->cid, c.expectedCid);
        EXPECT_EQ(details->cvmr, c.expectedCvmr);
    }
}

TEST(PaymentDetailPaymentChannel, CopiesTheRouteAndTheDevice)
{
    CapturingLogSink sink(LOG_TRACE);
    auto payment = fullPayment();
    auto const details = setEftAuthorizationPaymentChannelDetails(payment);
    ASSERT_TRUE(details);
    // The expected record is filled by position, so reordering the members of the struct changes
    // what this line means. The extra parentheses are needed because the preprocessor would
    // otherwise split the macro arguments at the commas inside the braces.
    EXPECT_EQ(*details, (EftAuthorizationPaymentChannelDetails{5, "CAN-123", *device(), 8, 6, 4711, "TID-77"}));
    EXPECT_TRUE(sink.lines().empty());

    // A payment without a device is still converted: the device part is a default-constructed
    // record, and the gap is noted in the log at information level.
    payment.setPaymentDeviceDetails(nullptr);
    auto const withoutDevice = setEftAuthorizationPaymentChannelDetails(payment);
    ASSERT_TRUE(withoutDevice);
    EXPECT_EQ(withoutDevice->deviceDetails, Eft::PaymentDeviceDetails());
    EXPECT_TRUE(sink.contains("setEftAuthorizationPaymentChannelDetails: deviceDetails are null", LOG_INFO));
}

// A host whose terminal-identity queries fail, as a misconfigured terminal's would.
class FailingChannelPayment : public Eft::Payment
{
public:
    // The conversion takes the payment by its base class, so this override is what it reaches when
    // it asks for the acquirer.
    int getAcquirerId() const override { throw std::runtime_error("acquirer table missing"); }
};

TEST(PaymentDetailPaymentChannel, HostFailureIsLoggedAndLeavesTheRecordOut)
{
    CapturingLogSink sink(LOG_TRACE);
    FailingChannelPayment const payment;
    // The exception must be caught inside the conversion, since the caller is told of the failure
    // by an empty optional alone. The text of the exception survives in the log line, as checked
    // below.
    EXPECT_FALSE(setEftAuthorizationPaymentChannelDetails(payment));
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_NE(sink.lines()[0].text.find("setEftAuthorizationPaymentChannelDetails"), std::string::npos);
    EXPECT_NE(sink.lines()[0].text.find("acquirer table missing"), std::string::npos);
}

TEST(PaymentDetailDonation, NeverTakenFromThePayment)
{
    // Even a fully populated payment gives no donation record, so a caller must not rely on this
    // function to find one.
    EXPECT_FALSE(obtainDonationDetails(fullPayment()));
    EXPECT_FALSE(obtainDonationDetails(Eft::Payment()));
}

TEST(PaymentDetailCommonFunctions, HostHelpersGiveWhatTheConversionsExpect)
{
    EXPECT_DOUBLE_EQ(common::lowestDenominationToDouble(123456789, 2), 1234567.89);
    // The byte 0xab is above 127, so it would print with extra leading f digits if it were widened
    // as a signed char. The separator goes between bytes only, not after the last one.
    EXPECT_EQ(toHexString(std::string("\x01\xab", 2), ":"), "01:ab");
    EXPECT_EQ(toHexString(std::string("\x01\xab", 2), ""), "01ab");
    EXPECT_EQ(common::to_boost_uuid("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"), transactionUuid());
    // Malformed text gives a value-initialised uuid instead of an exception, so a caller has to
    // check for that value itself.
    EXPECT_EQ(common::to_boost_uuid("not-a-uuid"), boost::uuids::uuid{});
}

} // namespace
