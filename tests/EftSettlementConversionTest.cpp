/*
 * Checks the functions that turn host records into the parts of a settlement request: amounts,
 * currency conversion, card, payment channel and EMV data. A conversion returns an optional, and
 * the failures tried here leave it empty and a line in the log, so many tests look at both the
 * result and a CapturingLogSink created before the call. The cryptogram choice is driven by a
 * table that goes first through the detail helpers and then through the whole EMV conversion,
 * which must agree.
 */
#include "EftSettlementRequestTestPayments.h"

#include "EftSettlementConversionFunctions.h"

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

using namespace ServerClient;
using namespace EftSettlementRequestTestPayments;

namespace
{

// The one line a conversion that swallowed a failure leaves, in the host's LogException form.
::testing::AssertionResult loggedOnce(CapturingLogSink const& sink, std::string const& line)
{
    // The count is checked first, since front() on an empty list would be undefined. A second line
    // fails too, so a conversion may not report the same failure twice.
    if (sink.lines().size() != 1)
        return ::testing::AssertionFailure() << sink.lines().size() << " lines:\n" << sink.joined();
    // The whole text is compared, including the function name and number in front of the message.
    // The level is not looked at.
    if (sink.lines().front().text != line)
        return ::testing::AssertionFailure() << "logged \"" << sink.lines().front().text << "\"";
    return ::testing::AssertionSuccess();
}

TEST(SettlementDetailAmounts, AbsentPartsAreZeroAndPresentOnesConverted)
{
    auto record = amounts(12345, 0, 3); // currency 0 is not range-checked here
    record->setGratuity(250);
    // With exponent 3 the amount 12345 becomes 12.345 and the gratuity 250 becomes 0.25. The parts
    // that were never set come out as 0.0, and currency 0 is passed through.
    EXPECT_OPTIONAL_EQ(convertToEftSettlementAmount(record), (EftSettlementAmounts{0, 12.345, 0.0, 0.25, 0.0, 0.0}));
}

TEST(SettlementDetailAmounts, NullRecordIsLoggedAtLevelTwo)
{
    CapturingLogSink sink(LOG_INFO);
    EXPECT_FALSE(convertToEftSettlementAmount(nullptr));
    EXPECT_TRUE(sink.contains("convertToEftSettlementAmount : amountDetails is null", LOG_INFO));
    // The message is written at LOG_INFO, so a sink made for LOG_WARNING must stay empty while the
    // result is still an empty optional.
    CapturingLogSink quiet(LOG_WARNING);
    EXPECT_FALSE(convertToEftSettlementAmount(nullptr));
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(SettlementDetailCurrencyConversion, MerchantCurrencyMustBeAnIsoNumber)
{
    Eft::DynamicCurrencyConversionDetails dcc;
    dcc.setIndicator(Eft::DynamicCurrencyConversionIndicatorType::DccAccepted);
    // The fees have no exponent of their own and are scaled by that of the merchant amounts passed
    // along: with exponent 3, 1234 becomes 1.234 and 5 becomes 0.005.
    dcc.setCommissionFee(1234);
    dcc.setMarkupFee(5);
    dcc.setConversionRate(0.8731);
    // Both ends of the accepted range belong to it.
    for (int const currencyId : {1, 999})
    {
        CapturingLogSink sink(LOG_TRACE);
        EXPECT_OPTIONAL_EQ(convertToEftSettlementDccDetails(dcc, amounts(5000, currencyId, 3)),
                           (EftSettlementDynamicCurrencyConversionDetails{
                               5.0, currencyId, 0.8731, 1.234, 0.005,
                               Eft::DynamicCurrencyConversionIndicatorType::DccAccepted}));
        EXPECT_TRUE(sink.lines().empty());
    }
    // The nearest values outside the range. The sink is made anew in each pass, so a line from the
    // previous currency cannot be counted.
    for (int const currencyId : {0, 1000})
    {
        CapturingLogSink sink(LOG_TRACE);
        EXPECT_FALSE(convertToEftSettlementDccDetails(dcc, amounts(5000, currencyId, 3)));
        // The expected name is the one the log line carries, which is not the name of the function
        // called. Changing the name, the number or the message in the conversion breaks this
        // comparison.
        EXPECT_TRUE(loggedOnce(sink, "convertToEftSettlementDccConversion:137 exception: currencyId is not in the range "
                                     "1->999, = " + std::to_string(currencyId)));
    }
    CapturingLogSink sink(LOG_TRACE);
    // Missing amounts take the same exception path as a bad currency here, while
    // convertToEftSettlementAmount answers a null record with a plain informational message.
    EXPECT_FALSE(convertToEftSettlementDccDetails(dcc, nullptr));
    EXPECT_TRUE(loggedOnce(sink, "convertToEftSettlementDccConversion:137 exception: Amount details shared pointer is null"));
}

TEST(SettlementDetailCard, ProcessingLevelChoosesTheSchemeConfiguration)
{
    struct Case
    {
        int level;
        bool configurationPresent;
        int schemeId; // 0: no card details
        std::string message;
    };
    // Levels 1 to 3 must find the ids 11, 22 and 33 that card() stores. The out-of-range levels 0
    // and 4 keep their configurations, so the level alone can cause the failure.
    for (Case const& c : {Case{1, true, 11, ""}, Case{2, true, 22, ""}, Case{3, true, 33, ""},
                          Case{1, false, 0, "IinRangSchemeConfiguration is null"},
                          Case{2, false, 0, "IinRangProductConfiguration is null"},
                          Case{3, false, 0, "IinRangSubProductConfiguration is null"},
                          Case{0, true, 0, "product processing level out of range, = 0"},
                          Case{4, true, 0, "product processing level out of range, = 4"}})
    {
        CapturingLogSink sink(LOG_TRACE);
        auto record = card();
        record->setProductProcessingLevel(c.level);
        // All three are removed together, so the message shows which one the level made the
        // conversion look for.
        if (!c.configurationPresent)
        {
            record->setIssuerIdentificationNumberRangeSchemeConfiguration(nullptr);
            record->setIssuerIdentificationNumberRangeProductConfiguration(nullptr);
            record->setIssuerIdentificationNumberRangeSubProductConfiguration(nullptr);
        }
        auto const details = convertToEftSettlementCardDetails(*record);
        // An assertion here ends the whole test, so later rows are not run once a row gives a
        // record where none is expected, or the reverse.
        ASSERT_EQ(details.has_value(), c.schemeId != 0) << c.level;
        if (details)
        {
            EXPECT_EQ(details->cardSchemeId, c.schemeId);
            EXPECT_TRUE(sink.lines().empty());
        }
        else
        {
            EXPECT_TRUE(loggedOnce(sink, "convertToEftSettlementCardDetails:252 exception: " + c.message)) << c.level;
        }
    }
}

TEST(SettlementDetailCard, CopiesTheCardAttributes)
{
    auto record = card();
    // Differs from the Rsa that card() sets, so the result has to come from this record.
    record->setEncryptionType(Payments::EncryptionType::Aes);
    EftSettlementCardDetails expected;
    expected.cardCollectionId = 7;
    expected.encryptionType = Payments::EncryptionType::Aes;
    expected.encryptionKeyId = "KEY-0001";
    expected.encryptedCardData = "ENCRYPTEDCARDDATA0123456789ABCDEF";
    expected.encryptionKeyInitializationVector = "IV0123456789";
    expected.encryptedCardDataFormatType = Payments::EncryptedCardDataFormatType::Standard;
    expected.startDateMM = "01";
    expected.startDateYY = "22";
    expected.issueNumber = "03";
    // card() has processing level 1, which selects the scheme configuration with id 11.
    expected.cardSchemeId = 11;
    EXPECT_OPTIONAL_EQ(convertToEftSettlementCardDetails(*record), expected);
}

TEST(SettlementDetailPaymentChannel, CopiesTheRouteAndTheDevice)
{
    CapturingLogSink sink(LOG_TRACE);
    auto payment = settlementPayment();
    // The counter 8 stands before the channel id 6 in this record; both are plain numbers, so an
    // exchange would compile unnoticed.
    EXPECT_OPTIONAL_EQ(setEftSettlementPaymentChannelDetails(payment),
                       (EftSettlementPaymentChannelDetails{5, "CAN-123", *device(), 8, 6, 4711, "TID-77"}));
    EXPECT_TRUE(sink.lines().empty());

    // A missing device does not cost the whole record: the route is still copied, the device part
    // is left in its default state and an informational line is written.
    payment.setPaymentDeviceDetails(nullptr);
    EXPECT_OPTIONAL_EQ(setEftSettlementPaymentChannelDetails(payment),
                       (EftSettlementPaymentChannelDetails{5, "CAN-123", {}, 8, 6, 4711, "TID-77"}));
    EXPECT_TRUE(sink.contains("setEftSettlementPaymentChannelDetails: deviceDetails are null", LOG_INFO));
}

class FailingChannelPayment : public Eft::Payment
{
public:
    // The device is set so that the message about missing device details does not appear;
    // otherwise the test below would find two lines instead of one.
    FailingChannelPayment() { setPaymentDeviceDetails(device()); }
    int getPaymentChannelCounter() const override { throw std::runtime_error("channel table missing"); }
};

TEST(SettlementDetailPaymentChannel, HostFailureIsLoggedAndLeavesTheRecordOut)
{
    CapturingLogSink sink(LOG_TRACE);
    // The override is reached only because the function takes the payment by reference. A
    // parameter by value would slice the object and call the base class getter.
    EXPECT_FALSE(setEftSettlementPaymentChannelDetails(FailingChannelPayment()));
    EXPECT_TRUE(loggedOnce(sink, "setEftSettlementPaymentChannelDetails:351 exception: channel table missing"));
}

// Which GENERATE AC the five cryptogram members come from.
enum class Source
{
    Second,
    First,
    Neither
};

// One row of the table: CID, TVR and TSI of the first and second GENERATE AC, then the expected
// choice. The cryptograms and issuer data are not varied, since chipCard() and emvDetails() always
// fill them; their presence therefore cannot count as a sign that a generate took place.
struct CryptogramCase
{
    char const* name;
    std::uint8_t cid1;
    char const* tvr1;
    char const* tsi1;
    std::uint8_t cid2;
    char const* tvr2;
    char const* tsi2;
    Source source;
    char const* cid; // the expected CID text
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on failure instead
// of its raw bytes.
void PrintTo(CryptogramCase const& c, std::ostream* os) { *os << c.name; }

class SettlementCryptogramSelection : public ::testing::TestWithParam<CryptogramCase>
{
};

// Overwrites the six varied values in a copy of emvDetails(). The issuer application data stays as
// built there, ending in 000 for the first generate and 001 for the second.
Eft::EmvDetails generateAcData(CryptogramCase const& c)
{
    Eft::EmvDetails emv = *emvDetails();
    emv.setCryptogramInformationDataFirstGenerate(c.cid1);
    emv.setTerminalVerificationResultFirstGenerate(c.tvr1);
    emv.setTransactionStatusInformationFirstGenerate(c.tsi1);
    emv.setCryptogramInformationDataSecondGenerate(c.cid2);
    emv.setTerminalVerificationResultSecondGenerate(c.tvr2);
    emv.setTransactionStatusInformationSecondGenerate(c.tsi2);
    return emv;
}

TEST_P(SettlementCryptogramSelection, TakesTheCryptogramTheSettlementStandsOn)
{
    CryptogramCase const c = GetParam();
    Eft::EmvDetails const emv = generateAcData(c);
    auto const chip = chipCard();

    // For Source::Neither this stays as constructed, so the comparison below also proves that no
    // member was filled in.
    EftSettlementEmvDetails expected;
    if (c.source == Source::Second)
    {
        expected.terminalVerificationResult = c.tvr2;
        expected.transactionStatusInformation = c.tsi2;
        expected.applicationCryptogram = "8877665544332211";
        expected.issuerApplicationData = "06010A03A0A001";
        expected.cryptogramInformationData = c.cid;
    }
    else if (c.source == Source::First)
    {
        expected.terminalVerificationResult = c.tvr1;
        expected.transactionStatusInformation = c.tsi1;
        expected.applicationCryptogram = "1122334455667788";
        expected.issuerApplicationData = "06010A03A0A000";
        expected.cryptogramInformationData = c.cid;
    }

    // The helpers write into the record they are given, so each gets a new one and cannot hide
    // behind what another has filled.
    EftSettlementEmvDetails second;
    // This helper looks at the first CID as well: in the row OfflineApprovalIgnoresSecond the
    // second data is complete, yet it must return false because the first CID lacks the online
    // bit.
    EXPECT_EQ(detail::setCidFromSecondGen(second, emv, *chip), c.source == Source::Second);
    EftSettlementEmvDetails first;
    // The first-generate helper does not know about the second: in OnlineThenSecond it succeeds
    // too, and setCryptogramData is what prefers the second. A first CID on its own is not enough
    // for it; TVR or TSI must have text.
    EXPECT_EQ(detail::setCidFromFirstGen(first, emv, *chip), c.source != Source::Neither && c.tvr1 + std::string(c.tsi1) != "");
    EftSettlementEmvDetails selected;
    EXPECT_EQ(detail::setCryptogramData(selected, emv, *chip), c.source != Source::Neither);
    EXPECT_EQ(selected, expected);

    auto const converted = convertToEftSettlementEmvDetails(emv, *chip);
    // Having no cryptogram data does not fail the conversion. Only the five members that depend on
    // the choice are compared, as the others are filled from the card and terminal data.
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->cryptogramInformationData, expected.cryptogramInformationData);
    EXPECT_EQ(converted->terminalVerificationResult, expected.terminalVerificationResult);
    EXPECT_EQ(converted->transactionStatusInformation, expected.transactionStatusInformation);
    EXPECT_EQ(converted->applicationCryptogram, expected.applicationCryptogram);
    EXPECT_EQ(converted->issuerApplicationData, expected.issuerApplicationData);
}

// The second generate is used only if the first CID has bit 0x80 and the second has a TVR, a TSI
// or a nonzero CID; otherwise the first is used if it has a TVR or TSI. 0x9A contains the bit and
// 0x7F does not. The CID text is two lowercase hex digits, so 0x7F gives "7f" and a zero byte
// gives "00", while an empty text means that nothing was chosen.
INSTANTIATE_TEST_SUITE_P(
    GenerateAcData, SettlementCryptogramSelection,
    ::testing::Values(
        CryptogramCase{"OnlineThenSecond", 0x80, "TVR1", "TSI1", 0x40, "TVR2", "TSI2", Source::Second, "40"},
        CryptogramCase{"OnlineAmongOtherBits", 0x9A, "TVR1", "TSI1", 0x40, "TVR2", "TSI2", Source::Second, "40"},
        CryptogramCase{"OfflineApprovalIgnoresSecond", 0x40, "TVR1", "TSI1", 0x40, "TVR2", "TSI2", Source::First, "40"},
        CryptogramCase{"AllButTheOnlineBit", 0x7F, "TVR1", "", 0x40, "TVR2", "TSI2", Source::First, "7f"},
        CryptogramCase{"OnlineWithoutSecondGenerate", 0x80, "TVR1", "TSI1", 0x00, "", "", Source::First, "80"},
        CryptogramCase{"SecondTvrAloneIsSecondData", 0x80, "TVR1", "", 0x00, "TVR2", "", Source::Second, "00"},
        CryptogramCase{"SecondTsiAloneIsSecondData", 0x80, "", "TSI1", 0x00, "", "TSI2", Source::Second, "00"},
        CryptogramCase{"SecondCidAloneIsSecondData", 0x80, "", "", 0x40, "", "", Source::Second, "40"},
        CryptogramCase{"FirstTsiAloneIsFirstData", 0x00, "", "TSI1", 0x00, "", "", Source::First, "00"},
        CryptogramCase{"CidByteZero", 0x00, "TVR1", "TSI1", 0x00, "", "", Source::First, "00"},
        CryptogramCase{"NeitherEvenWithACid", 0x80, "", "", 0x00, "", "", Source::Neither, ""},
        CryptogramCase{"OfflineWithoutFirstData", 0x40, "", "", 0x40, "TVR2", "TSI2", Source::Neither, ""}));

// Other bits do not matter: 0xC0 and 0xFF count as online requests, 0x7F does not. The table's
// suite carries the prefix GenerateAcData, which keeps this plain test apart from it despite the
// shared name.
TEST(SettlementCryptogramSelection, OnlineRequestIsBitEighty)
{
    for (unsigned char const cid : {0x80, 0x81, 0xC0, 0xFF})
        EXPECT_TRUE(detail::indicatesAuthorizationRequestCryptogram(cid)) << int(cid);
    for (unsigned char const cid : {0x00, 0x40, 0x7F, 0x01})
        EXPECT_FALSE(detail::indicatesAuthorizationRequestCryptogram(cid)) << int(cid);
}

TEST(SettlementDetailEmv, TakesTheChipCardAndTerminalData)
{
    auto emv = emvDetails();
    // The Z is no hex digit. The conversion replaces the whole value with six zeros and keeps the
    // rest of the record.
    emv->setCardholderVerificationMethodResult("42Z300"); // garbled by the kernel
    auto const details = convertToEftSettlementEmvDetails(*emv, *chipCard());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->applicationIdentifier, "A0000000031010");
    EXPECT_EQ(details->applicationInterchangeProfile, "1980");
    EXPECT_EQ(details->applicationPanSequenceNumber, "01");
    EXPECT_EQ(details->applicationTransactionCounter, "0042");
    EXPECT_EQ(details->applicationUsageControl, "FF00");
    EXPECT_EQ(details->cardholderVerificationMethodResult, "000000");
    EXPECT_EQ(details->emvTerminalType, "22");
    // Thirty characters: default, then denial, then online.
    EXPECT_EQ(details->issuerActionCode, "F0400088000010000000F040009800");
    EXPECT_EQ(details->issuerScriptResult, "0000000000");
    EXPECT_EQ(details->terminalApplicationVersionNumber, "0002");
    EXPECT_EQ(details->unpredictableNumber, "1A2B3C4D");
    EXPECT_EQ(details->cryptogramCurrencyCode, 826);
    EXPECT_EQ(details->cryptogramAmount, "000000001234");
    EXPECT_EQ(details->cryptogramDate, "240305");
    EXPECT_EQ(details->cryptogramTransactionType, "00");
}

TEST(SettlementDetailEmv, CryptogramRecordOfTheFirstAuthorizationComesFirst)
{
    auto emv = emvDetails();
    auto original = std::make_shared<Eft::CryptogramDetails>();
    original->setCryptogramCurrencyCode("0978");
    original->setCryptogramAmount("000000009999");
    // The EMV record holds this same object, so the change to its currency code further down is
    // seen by the next conversion without setting it again.
    emv->setOriginalAuthorizationCryptogramDetails(original);
    auto const preferred = convertToEftSettlementEmvDetails(*emv, *chipCard());
    EXPECT_EQ(std::make_pair(preferred->cryptogramCurrencyCode, preferred->cryptogramAmount),
              std::make_pair(978, std::string("000000009999")));
    // The chosen record is used as a whole: its missing date stays empty and is not filled with
    // 240305 from the other record.
    EXPECT_EQ(preferred->cryptogramDate, "");

    // An empty code gives 0. It neither fails the conversion nor brings in the 0826 of the other
    // cryptogram record.
    original->setCryptogramCurrencyCode("");
    EXPECT_EQ(convertToEftSettlementEmvDetails(*emv, *chipCard())->cryptogramCurrencyCode, 0);

    // Without any cryptogram record the rest is still there.
    emv->setOriginalAuthorizationCryptogramDetails(nullptr);
    emv->setCryptogramDetails(nullptr);
    // Starts from a complete conversion and clears the four members that come from the cryptogram
    // record, so any other difference fails the test.
    EftSettlementEmvDetails expected = *convertToEftSettlementEmvDetails(*emvDetails(), *chipCard());
    expected.cryptogramCurrencyCode = 0;
    expected.cryptogramAmount = expected.cryptogramDate = expected.cryptogramTransactionType = "";
    EXPECT_OPTIONAL_EQ(convertToEftSettlementEmvDetails(*emv, *chipCard()), expected);
}

} // namespace
