// Settlement requests built from host payments and request models, as the engine writes them.

#include "EftSettlementRequestTestPayments.h"
#include "GroupingLocale.h"
#include "SettlementConversionTestSupport.h"

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace ServerClient;
using namespace EftSettlementRequestTestPayments;
using SettlementConversionTest::WrittenSettlement;
using WireTest::compact;

namespace
{

// Pins the complete text of a chip payment in one comparison, so an element that is added, lost,
// moved or formatted differently fails here even if no narrower test looks at it.
TEST(SettlementConversionRequestWire, ChipPaymentIsWrittenWhole)
{
    // The sink has to exist before the conversion, because the warning checked at the end is
    // logged while the request is being filled.
    CapturingLogSink sink(LOG_TRACE);
    WrittenSettlement written;
    ASSERT_TRUE(written.convertAndSend(signedSettlementRequest(settlementPayment())));
    // The order of the elements is part of the expectation. After Reference, AuthenticationDetails
    // and SendAttempt the members follow alphabetically, and so do those inside the nested
    // records. What is missing counts too: ReasonOnlineCode is followed directly by ResponseCode,
    // because the reject reason between them has no wire name and is left out.
    std::string const expected =
        "Reference=merchant-ref-1,"
        "AuthenticationDetails{MerchantSignatureKeyId=12,RequestDateTimeUtc=2024-03-05T14:07:09Z,"
        "RequestType=SettlementRequest,MerchantStoreId=3456,SignatureType=Hmac256,Signature=c2lnbmF0dXJl},"
        "SendAttempt=1,"
        "Amounts{Amount=123.450000,Cashback=5.000000,CharitableDonation=1.000000,CurrencyId=826,Gratuity=2.500000,"
        "Surcharge=0.750000},"
        "AuthCode=AUTH42,AuthEntity=CardIssuer,AuthorizationType=SaleWithCashback,AvsHouseNumberResult=Matched,"
        "AvsPostcodeResult=PartialMatch,CaptureModeType=IntegratedCircuitCard,"
        "CardDetails{CardCollectionId=7,CardSchemeId=11,EncryptedCardData=ENCRYPTEDCARDDATA0123456789ABCDEF,"
        "EncryptedCardDataFormatType=Standard,EncryptionKeyId=KEY-0001,EncryptionType=Rsa,IV=IV0123456789,IssueNo=03,"
        "StartMM=01,StartYY=22},"
        "CardholderEngagementMethodType=MailOrder,CardholderVerificationMethodType=EncipherPinOnline,CountryId=826,"
        "CscResult=NotMatched,EftPaymentId=eft-pay-9,"
        "Emv{Aid=A0000000031010,Aip=1980,ApplicationCryptogram=8877665544332211,ApplicationPanSequenceNumber=01,"
        "Atc=0042,Auc=FF00,Cid=40,CryptogramAmount=000000001234,CryptogramCurrencyCode=826,CryptogramDate=240305,"
        "CryptogramTransactionType=00,Cvmr=420300,EmvTerminalType=22,Iac=F0400088000010000000F040009800,"
        "Iad=06010A03A0A001,Isr=0000000000,TerminalApplicationVersionNumber=0002,Tsi=E801,Tvr=0000008001,"
        "UnpredictableNumber=1A2B3C4D},"
        "MerchantDepartmentId=17,"
        "PaymentChannel{AcquirerId=5,CardAcceptorNumber=CAN-123,Device{Attributes=A1,AttributesUsed=A2,"
        "Capabilities=E0F8C8,CapabilitiesUsed=E0F8C9,PoiCapabilities=P1,TerminalType=22},PaymentChannelCounter=8,"
        "PaymentChannelId=6,Stan=4711,TerminalId=TID-77},"
        "ReasonOnlineCode=1508,ResponseCode=00,SchemeReferenceData=SRD-1,Settle=true,"
        "TransactionDateTimeUtc=2024-03-05T14:07:09Z,TransactionGuid=0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    EXPECT_EQ(compact(written.request()), expected);
    // The compact text does not settle the declared type, so it is compared separately.
    EXPECT_EQ(WireTest::expandedXsiType(written.request()),
              WireTest::expanded(written.context(), "SettlementEntryPoint:SettlementRequest"));
    // The host's NotSet reject reason is not a wire value.
    EXPECT_TRUE(sink.contains("convertToGsoapEnumPtr::RejectReasonType out of range = 0", LOG_WARNING));
}

TEST(SettlementConversionRequestWire, MerchantReferenceIsTheMessagesOwnReference)
{
    Eft::Payment payment = settlementPayment();
    // A value that occurs nowhere else in the test payment, which is what makes the search through
    // the sent text below meaningful.
    payment.setMerchantReference("REF-only-once");
    WrittenSettlement written;
    ASSERT_TRUE(written.convertAndSend(EftSettlementRequest(payment)));
    pugi::xml_node const reference = WireTest::childByLocalName(written.request(), "Reference");
    EXPECT_EQ(WireTest::expandedName(reference), WireTest::expanded(written.context(), "MessagingEntryPoint:Reference"));
    EXPECT_STREQ(reference.text().get(), "REF-only-once");
    // The first and the last occurrence are at the same place only if there is just one. Both
    // searches would also agree on finding nothing, but the check above has already required the
    // text in the Reference element.
    EXPECT_EQ(written.sent().find("REF-only-once"), written.sent().rfind("REF-only-once"));
}

// A model holding one value besides the settle flag, which keeps the request from being empty.
EftSettlementRequest settleFlagged(std::function<void(EftSettlementRequest&)> const& set)
{
    EftSettlementRequest request;
    // False is enough, since a flag counts once it is set, whatever its value. The case's own
    // function runs afterwards, so it could still replace this.
    request.setSettle(false);
    set(request);
    return request;
}

// A host enumeration value set on a model, the element it lands in and the line it logs.
struct EnumerationCase
{
    std::string name;
    std::function<void(EftSettlementRequest&)> set;
    std::string element;
    std::string expected;  // the element in compact form, "" when it is left out
    std::string logged;    // the level-3 line, "" when none
};

// googletest finds this overload through the argument's type and prints the case by name in its
// messages. Without it the parameter would be shown as raw bytes.
void PrintTo(EnumerationCase const& c, std::ostream* os) { *os << c.name; }

class SettlementConversionEnumerationMaps : public ::testing::TestWithParam<EnumerationCase>
{
};

TEST_P(SettlementConversionEnumerationMaps, NameOrLevelThreeLine)
{
    EnumerationCase const& c = GetParam();
    CapturingLogSink sink(LOG_TRACE);
    WrittenSettlement written;
    // Sending has to succeed for refused numbers as well: a number without a wire name costs the
    // request that one element and a warning, not the whole message.
    ASSERT_TRUE(written.convertAndSend(settleFlagged(c.set)));
    EXPECT_EQ(written.element(c.element), c.expected);
    // A mapped number must log nothing at all. The sink listens from LOG_TRACE up, so a stray line
    // of a lower level fails the case too, and its text is printed.
    if (c.logged.empty())
    {
        EXPECT_TRUE(sink.lines().empty()) << sink.joined();
    }
    else
    {
        // The count is asserted rather than expected because front() on an empty list is
        // undefined, so the test has to stop here when no line came.
        ASSERT_EQ(sink.lines().size(), 1u) << sink.joined();
        EXPECT_EQ(sink.lines().front().text, c.logged);
        EXPECT_EQ(sink.lines().front().level, LOG_WARNING);
    }
}

// Cases for one enumeration: each mapped host number with its wire name, each refused one.
// `fragment` gives the element's compact form for a wire name, or for nothing.
template <typename Host>
std::vector<EnumerationCase> mapCases(std::string const& enumeration, std::string const& element,
                                      std::function<void(EftSettlementRequest&, Host)> const& set,
                                      std::vector<std::pair<int, std::string>> const& mapped, std::vector<int> const& refused,
                                      std::function<std::string(std::string const&)> const& fragment)
{
    std::vector<EnumerationCase> cases;
    // Test names must be unique within a suite. The address verification enumeration is used for
    // two elements, so the element joins the label:
    // AddressVerificationSystemResultTypeInAvsPostcodeResult_8 beside the one for
    // AvsHouseNumberResult. Where both names agree, as with CaptureModeType, one is enough and the
    // label is CaptureModeType_1.
    std::string const label = enumeration == element ? enumeration : enumeration + "In" + element;
    // Both lambdas copy what they capture, because the cases are run long after this function and
    // its arguments are gone. The cast lets a case carry a number for which the host enumeration
    // has no enumerator, such as 8 for a capture mode.
    auto const setting = [set](int number) {
        return [set, number](EftSettlementRequest& r) { set(r, static_cast<Host>(number)); };
    };
    for (auto const& [number, wireName] : mapped)
        cases.push_back({label + "_" + std::to_string(number), setting(number), element, fragment(wireName), ""});
    // googletest accepts only letters, digits and underscores in a test name, so -1 is spelled
    // minus1 there, while the log line keeps the sign: "out of range = -1". The fragment for an
    // empty name is what remains on the wire after the refusal, either nothing or the enclosing
    // record without the member.
    for (int const number : refused)
        cases.push_back({label + "_refused_" + (number < 0 ? "minus" + std::to_string(-number) : std::to_string(number)),
                         setting(number), element, fragment(""),
                         "convertToGsoapEnumPtr::" + enumeration + " out of range = " + std::to_string(number)});
    return cases;
}

std::function<std::string(std::string const&)> topLevel(std::string const& element)
{
    // With AuthEntity as the element, the name Acquirer gives "AuthEntity=Acquirer" and an empty
    // name gives "", the mark for an element that is left out. The element is captured by copy
    // because the returned function outlives the argument.
    return [element](std::string const& name) { return name.empty() ? std::string() : element + "=" + name; };
}

// Inside a record whose other members are left out, or the record with only its fixed part.
std::function<std::string(std::string const&)> nested(std::string const& record, std::string const& before,
                                                      std::string const& member, std::string const& after)
{
    // The parts are joined in the order in which the wire has them, with a comma only between
    // parts that are present. CardDetails with nothing before and "EncryptionType=Dukpt" after
    // gives "CardDetails{EncryptedCardDataFormatType=Standard,EncryptionType=Dukpt}" for Standard,
    // and "CardDetails{EncryptionType=Dukpt}" for an empty name.
    return [=](std::string const& name) {
        std::string inner = before;
        if (!name.empty())
            inner += (inner.empty() ? "" : ",") + member + "=" + name;
        if (!after.empty())
            inner += (inner.empty() ? "" : ",") + after;
        // A record whose only member was refused is still written, as an empty element: "Dcc=" in
        // compact form, not "".
        return inner.empty() ? record + "=" : record + "{" + inner + "}";
    };
}

template <typename Host>
std::function<void(EftSettlementRequest&, Host)> setter(void (EftSettlementRequest::*member)(Host))
{
    // Turns a pointer to one of the model's setters into the function that mapCases calls. Members
    // inside a nested record have no such setter on the request, so their cases below pass a
    // lambda that fills the record first.
    return [member](EftSettlementRequest& r, Host value) { (r.*member)(value); };
}

std::vector<EnumerationCase> enumerationCases()
{
    using R = EftSettlementRequest;
    std::vector<EnumerationCase> all;
    auto const add = [&all](std::vector<EnumerationCase> const& more) { all.insert(all.end(), more.begin(), more.end()); };
    // The host numbers these results as single bits, 1, 2, 4 and 8, and not consecutively, so the
    // gaps between them need refused cases as well as the ends.
    std::vector<std::pair<int, std::string>> const avs{{1, "NotChecked"}, {2, "Matched"}, {4, "NotMatched"}, {8, "PartialMatch"}};
    // Numbers that are not one of the four bits: zero, combinations such as 3 = 1 + 2, the next
    // bit 16, and -1, which has all bits set. A map that tested bits instead of comparing whole
    // values would let some of them through.
    std::vector<int> const notOneBit{0, 3, 5, 6, 7, 16, -1};

    add(mapCases<Eft::AuthorizationEntityType>(
        "AuthorizationEntityType", "AuthEntity", setter(&R::setAuthorizationEntity),
        {{1, "CardAcceptor"}, {2, "Acquirer"}, {4, "CardScheme"}, {8, "CardIssuer"}}, notOneBit, topLevel("AuthEntity")));
    // Here zero is a real value, Sale, unlike in most of the tables below where it is refused. The
    // refused numbers are therefore the neighbours of the range, -1 and 7.
    add(mapCases<Payments::AuthorizationType>(
        "AuthorizationType", "AuthorizationType", setter(&R::setAuthType),
        {{0, "Sale"}, {1, "Refund"}, {2, "SaleWithCashback"}, {3, "CashAdvance"}, {4, "AccountVerification"},
         {5, "SaleMaximumAmount"}, {6, "SaleCompletion"}},
        {7, -1}, topLevel("AuthorizationType")));
    add(mapCases<Eft::AddressVerificationSystemResultType>("AddressVerificationSystemResultType", "AvsHouseNumberResult",
                                                           setter(&R::setAvsHouseNumberResult), avs, notOneBit,
                                                           topLevel("AvsHouseNumberResult")));
    // The map itself is covered by the house number cases. One mapped and one refused number are
    // enough to show that the postcode result goes through it too and lands in its own element.
    add(mapCases<Eft::AddressVerificationSystemResultType>("AddressVerificationSystemResultType", "AvsPostcodeResult",
                                                           setter(&R::setAvsPostcodeResult), {{8, "PartialMatch"}}, {3},
                                                           topLevel("AvsPostcodeResult")));
    // The mapped numbers run from 1 to 7 without a gap, so the two refused ones are those just
    // outside, 0 and 8. The consecutive tables that follow are cut the same way.
    add(mapCases<Payments::CaptureModeType>(
        "CaptureModeType", "CaptureModeType", setter(&R::setCaptureMode),
        {{1, "IntegratedCircuitCard"}, {2, "IntegratedCircuitCardFallbackToSwipe"}, {3, "Swipe"}, {4, "Keyed"},
         {5, "ContactlessEmv"}, {6, "ContactlessMagneticStripeData"}, {7, "AccountOnFile"}},
        {0, 8}, topLevel("CaptureModeType")));
    add(mapCases<Payments::CardholderEngagementMethodType>(
        "CardholderEngagementMethodType", "CardholderEngagementMethodType", setter(&R::setCardholderEngagementMethod),
        {{1, "CardholderPresent"}, {2, "MailOrder"}, {3, "Telephone"}, {4, "Ecom"}, {5, "CardholderPresentUnattended"},
         {6, "ContinuousAuthority"}},
        {0, 7}, topLevel("CardholderEngagementMethodType")));
    // Number 8 is mapped to a wire name that happens to be Unknown. It is an ordinary value that
    // is written without a warning, not the result of a refusal.
    add(mapCases<Payments::CardholderVerificationMethodType>(
        "CardholderVerificationMethodType", "CardholderVerificationMethodType", setter(&R::setCvm),
        {{1, "NoCardholderVerification"}, {2, "Signature"}, {3, "PlaintextPin"}, {4, "EncipherPinOnline"},
         {5, "PlaintextPinAndSignature"}, {6, "EncipheredPin"}, {7, "EncipheredPinAndSignature"}, {8, "Unknown"},
         {9, "AddressCardSecurityCode"}, {10, "ConsumerDeviceCardholderVerification"},
         {11, "EncipherPinOnlineAndSignature"}},
        {0, 12}, topLevel("CardholderVerificationMethodType")));
    // Only three bits are mapped here, so 8 is refused, although the address verification results,
    // numbered alike, do map it.
    add(mapCases<Eft::CardSecurityCodeResultType>("CardSecurityCodeResultType", "CscResult",
                                                  setter(&R::setCardSecurityCodeResult),
                                                  {{1, "NotChecked"}, {2, "Matched"}, {4, "NotMatched"}},
                                                  {0, 3, 5, 6, 7, 8}, topLevel("CscResult")));
    add(mapCases<Payments::RejectReasonType>(
        "RejectReasonType", "RejectReasonType", setter(&R::setRejectionReason),
        {{1, "Error"}, {2, "Cancelled"}, {3, "Declined"}, {4, "DeclinedByCard"}, {5, "Cvmr"}, {6, "Abandoned"},
         {7, "FraudSuspected"}},
        {0, 8}, topLevel("RejectReasonType")));
    // A card record left at its defaults still writes its encryption type, as Dukpt. That is the
    // fixed part after the member, and it is all that remains of the record when the format is
    // refused.
    add(mapCases<Payments::EncryptedCardDataFormatType>(
        "EncryptedCardDataFormatType", "CardDetails",
        [](R& r, Payments::EncryptedCardDataFormatType value) {
            EftSettlementCardDetails card;
            card.encryptedCardDataFormatType = value;
            r.setCardDetails(card);
        },
        {{0, "Standard"}}, {1}, nested("CardDetails", "", "EncryptedCardDataFormatType", "EncryptionType=Dukpt")));
    // The reverse of the case above: now the default format, Standard, is the fixed part and
    // stands before the member under test. -1 is tried as well because zero is mapped, so the
    // range has a lower neighbour to refuse.
    add(mapCases<Payments::EncryptionType>(
        "EncryptionType", "CardDetails",
        [](R& r, Payments::EncryptionType value) {
            EftSettlementCardDetails card;
            card.encryptionType = value;
            r.setCardDetails(card);
        },
        {{0, "Dukpt"}, {1, "Rsa"}, {2, "Aes"}}, {3, -1},
        nested("CardDetails", "EncryptedCardDataFormatType=Standard", "EncryptionType", "")));
    // The other members of this record are zero by default and left out, so a refused indicator
    // leaves an empty Dcc element.
    add(mapCases<Eft::DynamicCurrencyConversionIndicatorType>(
        "DynamicCurrencyConversionIndicatorType", "Dcc",
        [](R& r, Eft::DynamicCurrencyConversionIndicatorType value) {
            EftSettlementDynamicCurrencyConversionDetails dcc;
            dcc.indicator = value;
            r.setDynamicCurrencyConversionDetails(dcc);
        },
        {{1, "CardNotEligible"}, {2, "DccWasRefused"}, {3, "DccAccepted"}}, {0, 4},
        nested("Dcc", "", "DccIndicatorType", "")));
    // The gift aid flag is written even when it is false, so the donation record is not empty
    // after a refusal but keeps "IsGiftAid=false".
    add(mapCases<DonationProviderType>(
        "DonationProviderType", "DonationDetails",
        [](R& r, DonationProviderType value) {
            DonationDetails donation;
            donation.providerType = value;
            r.setDonationDetails(donation);
        },
        {{1, "Pennies"}}, {0, 2}, nested("DonationDetails", "", "DonationProviderType", "IsGiftAid=false")));
    return all;
}

// The case name ends the test's full name, as in
// HostToWire/SettlementConversionEnumerationMaps.NameOrLevelThreeLine/CaptureModeType_1, so a
// single number can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(HostToWire, SettlementConversionEnumerationMaps, ::testing::ValuesIn(enumerationCases()),
                         [](::testing::TestParamInfo<EnumerationCase> const& info) { return info.param.name; });

// One value of a model and how it is written.
struct FieldCase
{
    char const* name;
    std::function<void(EftSettlementRequest&)> set;
    char const* element;
    char const* expected; // "" when the element is left out
};

void PrintTo(FieldCase const& c, std::ostream* os) { *os << c.name; }

class SettlementConversionRequestWireFields : public ::testing::TestWithParam<FieldCase>
{
};

// The expected text tells two outcomes apart: "" means that the element is absent, while a name
// followed by a bare equals sign, such as "Amounts=", means that it is present with nothing in it.
TEST_P(SettlementConversionRequestWireFields, WritesOrLeavesOutTheElement)
{
    FieldCase const& c = GetParam();
    GroupingLocale const grouping; // amounts and rates must not follow the host's locale
    WrittenSettlement written;
    ASSERT_TRUE(written.convertAndSend(settleFlagged(c.set)));
    EXPECT_EQ(written.element(c.element), c.expected);
}

// A channel record with its members at their defaults. Its counter and id are written even as
// zero, while the empty device is left out.
EftSettlementPaymentChannelDetails channelWithoutDevice()
{
    return EftSettlementPaymentChannelDetails{};
}

// Country and currency ids are cut to sixteen bits: 70000 - 65536 = 4464. The test for zero comes
// before the cut, so a country of 65536 is not left out but written as 0, whereas a plain 0 is.
// Inside Amounts, zero values other than the main amount are dropped in the mixed case, and the
// record stays as an empty element when everything in it is zero. A time that was not set is
// written as the start of 1970.
INSTANTIATE_TEST_SUITE_P(
    EdgeValues, SettlementConversionRequestWireFields,
    ::testing::Values(
        FieldCase{"CountryZero", [](EftSettlementRequest& r) { r.setCountryId(0); }, "CountryId", ""},
        FieldCase{"CountryGb", [](EftSettlementRequest& r) { r.setCountryId(826); }, "CountryId", "CountryId=826"},
        FieldCase{"CountryKeepsSixteenBits", [](EftSettlementRequest& r) { r.setCountryId(70000); }, "CountryId",
                  "CountryId=4464"},
        FieldCase{"CountryZeroTestedBeforeTheCut", [](EftSettlementRequest& r) { r.setCountryId(65536); }, "CountryId",
                  "CountryId=0"},
        FieldCase{"NoAttempt", [](EftSettlementRequest& r) { r.setSendAttempts(0); }, "SendAttempt", ""},
        FieldCase{"AmountsInTheClassicLocale",
                  [](EftSettlementRequest& r) { r.setAmounts(EftSettlementAmounts{70000, 1234567.891, 12.5, 0.0, 0.0, 0.0}); },
                  "Amounts", "Amounts{Amount=1234567.891000,Cashback=12.500000,CurrencyId=4464}"},
        FieldCase{"AmountsAllZeroStay", [](EftSettlementRequest& r) { r.setAmounts(EftSettlementAmounts{}); }, "Amounts",
                  "Amounts="},
        FieldCase{"RateWithSixDecimals",
                  [](EftSettlementRequest& r) {
                      // Seven decimals go in and six come out, rounded: 0.1234567 becomes
                      // 0.123457. The 0.0 has no counterpart in the expected text because a zero
                      // is left out. The amount of 1234.5 is large enough for a locale with digit
                      // grouping to show if it were used.
                      r.setDynamicCurrencyConversionDetails(EftSettlementDynamicCurrencyConversionDetails{
                          1234.5, 978, 0.1234567, 0.0, 2.25, Eft::DynamicCurrencyConversionIndicatorType::DccAccepted});
                  },
                  "Dcc",
                  "Dcc{ConversionRate=0.123457,DccIndicatorType=DccAccepted,MarkupFee=2.250000,"
                  "MerchantCurrencyAmount=1234.500000,MerchantCurrencyId=978}"},
        FieldCase{"ContactlessBothEmpty", [](EftSettlementRequest& r) { r.setContactlessDetails(ContactlessDetails{}); },
                  "ContactlessDetails", ""},
        FieldCase{"ContactlessFormFactorOnly",
                  [](EftSettlementRequest& r) { r.setContactlessDetails(ContactlessDetails{"ffi", ""}); },
                  "ContactlessDetails", "ContactlessDetails{FormFactorIndicator=ffi}"},
        FieldCase{"ChannelWithoutDevice", [](EftSettlementRequest& r) { r.setPaymentChannelDetails(channelWithoutDevice()); },
                  "PaymentChannel", "PaymentChannel{PaymentChannelCounter=0,PaymentChannelId=0}"},
        FieldCase{"TokenWithoutId", [](EftSettlementRequest& r) { r.setTokenDetails(EftSettlementTokenDetails{}); },
                  "TokenDetails", "TokenDetails="},
        FieldCase{"ReferredFalse", [](EftSettlementRequest& r) { r.setReferred(false); }, "Referred", "Referred=false"},
        FieldCase{"TextEmpty", [](EftSettlementRequest& r) { r.setAuthCode(""); }, "AuthCode", ""},
        FieldCase{"DepartmentZero", [](EftSettlementRequest& r) { r.setMerchantDepartmentId(0); }, "MerchantDepartmentId", ""},
        FieldCase{"NoDateTime", [](EftSettlementRequest&) {}, "TransactionDateTimeUtc",
                  "TransactionDateTimeUtc=1970-01-01T00:00:00Z"},
        FieldCase{"EmvZeroCurrencyCodeLeftOut",
                  [](EftSettlementRequest& r) {
                      // One text is set so that the record has something to write. The currency
                      // code stays at its default, and the expected text shows that no zero code
                      // is written for it.
                      EftSettlementEmvDetails emv;
                      emv.issuerScriptResult = "00";
                      r.setEmvDetails(emv);
                  },
                  "Emv", "Emv{Isr=00}"}),
    [](::testing::TestParamInfo<FieldCase> const& info) { return std::string(info.param.name); });

TEST(SettlementConversionRequestWire, PaymentsWithoutContactlessDeviceOrTokenDataLeaveThemOut)
{
    Eft::Payment payment = settlementPayment(Payments::CaptureModeType::ContactlessEmv);
    // The card details are reached through a pointer into the payment, so these calls change the
    // payment itself. They have to come before the request is built from it. With both contactless
    // texts empty, the whole ContactlessDetails element goes.
    payment.getCardDetails()->setContactlessFormFactorIndicator("");
    payment.getCardDetails()->setContactlessDiscretionaryData("");
    // Device details that exist but hold nothing count as no device: the channel keeps its own
    // members and has no Device between CardAcceptorNumber and PaymentChannelCounter.
    payment.setPaymentDeviceDetails(std::make_shared<Eft::PaymentDeviceDetails>());
    WrittenSettlement written;
    ASSERT_TRUE(written.convertAndSend(EftSettlementRequest(payment)));
    EXPECT_EQ(written.element("ContactlessDetails"), "");
    EXPECT_EQ(written.element("PaymentChannel"),
              "PaymentChannel{AcquirerId=5,CardAcceptorNumber=CAN-123,PaymentChannelCounter=8,PaymentChannelId=6,"
              "Stan=4711,TerminalId=TID-77}");

    Eft::Payment onFile = settlementPayment(Payments::CaptureModeType::AccountOnFile);
    // An empty token still gives a TokenDetails element, since the record's presence carries
    // meaning without an id. The requested reversal likewise becomes an empty element, and a
    // payment with the account on file writes no card details.
    onFile.setTokenDetails(std::make_shared<Payments::TokenDetails>(""));
    onFile.setReversalRequested(true);
    WrittenSettlement token;
    ASSERT_TRUE(token.convertAndSend(EftSettlementRequest(onFile)));
    EXPECT_EQ(token.element("TokenDetails"), "TokenDetails=");
    EXPECT_EQ(token.element("ReversalRequestDetails"), "ReversalRequestDetails=");
    EXPECT_EQ(token.element("CardDetails"), "");
}

TEST(SettlementConversionRequestWire, DonationMembersAreWrittenInTheModelsArea)
{
    // The values stand in the model's order, which is not the wire's: the merchant number and
    // store id come second and third here, but are written after the last name and at the very
    // end. Distinct texts make a mix-up of two members visible.
    DonationDetails donation{DonationProviderType::Pennies, "m-1", "s-2", true, "Ada", "Lovelace", "12", "AB1 2CD"};
    WrittenSettlement written;
    ASSERT_TRUE(written.convertAndSend(settleFlagged([&](EftSettlementRequest& r) { r.setDonationDetails(donation); })));
    EXPECT_EQ(written.element("DonationDetails"),
              "DonationDetails{DonationProviderType=Pennies,FirstName=Ada,HouseNameNumber=12,IsGiftAid=true,"
              "LastName=Lovelace,MerchantNumber=m-1,Postcode=AB1 2CD,StoreId=s-2}");
    // The compact text has local names only, so the namespaces are checked here: the record's
    // element belongs to the request's namespace, its members to that of the models.
    pugi::xml_node const record = WireTest::childByLocalName(written.request(), "DonationDetails");
    EXPECT_EQ(WireTest::expandedName(record), WireTest::expanded(written.context(), "SettlementEntryPoint:DonationDetails"));
    EXPECT_EQ(WireTest::expandedName(record.first_child()),
              WireTest::expanded(written.context(), "SettlementEntryPointModels:DonationProviderType"));
}

TEST(SettlementConversionRequestWire, EnumerationLinesComeInTheOrderOfTheFill)
{
    CapturingLogSink sink(LOG_TRACE);
    // Fourteen enumeration values without a wire name go into one request, so that the order of
    // their warnings can be seen. Setting them logs nothing that is expected here; the lines
    // compared below are those of the conversion.
    EftSettlementRequest request;
    EftSettlementCardDetails card;
    card.encryptedCardDataFormatType = static_cast<Payments::EncryptedCardDataFormatType>(1);
    card.encryptionType = static_cast<Payments::EncryptionType>(3);
    request.setCardDetails(card);
    // A default record is enough, as its indicator is 0, which has no wire name. The donation
    // details below work the same way with their provider type.
    request.setDynamicCurrencyConversionDetails(EftSettlementDynamicCurrencyConversionDetails{});
    AuthenticationDetails details;
    details.signatureType = static_cast<SignatureType>(1);
    request.setAuthenticationDetails(details);
    request.setDonationDetails(DonationDetails{});
    request.setAuthorizationEntity(Eft::AuthorizationEntityType::NotSet);
    request.setAuthType(static_cast<Payments::AuthorizationType>(7));
    request.setAvsHouseNumberResult(Eft::AddressVerificationSystemResultType::NotSet);
    request.setAvsPostcodeResult(static_cast<Eft::AddressVerificationSystemResultType>(3));
    request.setCaptureMode(Payments::CaptureModeType::NotSet);
    request.setCardholderEngagementMethod(Payments::CardholderEngagementMethodType::NotSet);
    request.setCvm(Payments::CardholderVerificationMethodType::NotSet);
    request.setCardSecurityCodeResult(static_cast<Eft::CardSecurityCodeResultType>(8));
    request.setRejectionReason(Payments::RejectReasonType::NotSet);
    WrittenSettlement written;
    // Converting without sending will do, because the warnings come from the fill. The request is
    // not empty in spite of the refused values: the card, conversion and donation records count by
    // being present.
    ASSERT_TRUE(written.convert(request));

    // The nested records come first, card, currency conversion, authentication and donation, then
    // the request's own members. The two address verification lines differ only in their number: 0
    // is the house number result and 3 the postcode result, so swapping them would be noticed.
    std::vector<std::string> const expected{
        "convertToGsoapEnumPtr::EncryptedCardDataFormatType out of range = 1",
        "convertToGsoapEnumPtr::EncryptionType out of range = 3",
        "convertToGsoapEnumPtr::DynamicCurrencyConversionIndicatorType out of range = 0",
        "convertToGsoapEnumPtr::SignatureType out of range = 1",
        "convertToGsoapEnumPtr::DonationProviderType out of range = 0",
        "convertToGsoapEnumPtr::AuthorizationEntityType out of range = 0",
        "convertToGsoapEnumPtr::AuthorizationType out of range = 7",
        "convertToGsoapEnumPtr::AddressVerificationSystemResultType out of range = 0",
        "convertToGsoapEnumPtr::AddressVerificationSystemResultType out of range = 3",
        "convertToGsoapEnumPtr::CaptureModeType out of range = 0",
        "convertToGsoapEnumPtr::CardholderEngagementMethodType out of range = 0",
        "convertToGsoapEnumPtr::CardholderVerificationMethodType out of range = 0",
        "convertToGsoapEnumPtr::CardSecurityCodeResultType out of range = 8",
        "convertToGsoapEnumPtr::RejectReasonType out of range = 0"};
    std::vector<std::string> logged;
    for (auto const& line : sink.lines())
        logged.push_back(line.text);
    // Comparing the complete lists makes an extra, missing or repeated line fail as well as a
    // wrong order.
    EXPECT_EQ(logged, expected);
}

// The wire request objects the context still manages.
std::size_t managedRequests(soap const* engine)
{
    std::size_t count = 0;
    // gSOAP links the objects it has to delete for a context into this list and gives each entry a
    // type number. Filtering by that number leaves out the nested records and other objects that a
    // conversion puts in the same list.
    for (soap_clist const* object = engine->clist; object != nullptr; object = object->next)
        if (object->type == SOAP_TYPE_ServerClientBlob_SettlementEntryPoint__SettlementRequest)
            ++count;
    return count;
}

TEST(SettlementConversionRequestWire, FramingAloneIsNoRequest)
{
    // The authentication details, attempt number, time and merchant reference accompany a
    // settlement but do not make one. With nothing else set the conversion returns null, just as
    // for an untouched model.
    EftSettlementRequest framing;
    framing.setAuthenticationDetails(signedDetails("SettlementRequest"));
    framing.setSendAttempts(1);
    framing.setTransactionDateTimeUtc(transactionTime());
    framing.setMerchantReference("merchant-ref-1");
    WrittenSettlement written;
    EXPECT_EQ(written.convert(framing), nullptr);
    EXPECT_EQ(written.convert(EftSettlementRequest()), nullptr);
    // Null alone would not show whether a request object was made and then left in the context,
    // where it would stay until the context is cleared. The count shows that nothing remains.
    EXPECT_EQ(managedRequests(written.context()), 0u);

    // The same model becomes a request through a single flag, even a false one. The context is
    // reused, so the count of one below also confirms that the earlier attempts added nothing.
    framing.setReferred(false);
    ASSERT_TRUE(written.convertAndSend(framing));
    EXPECT_EQ(managedRequests(written.context()), 1u);
    EXPECT_EQ(written.element("Referred"), "Referred=false");
    // A flag that was not set is absent, which differs from one set to false and written as such.
    EXPECT_EQ(written.element("Settle"), "");
}

// Each member the gateway reads makes a request on its own; one that the wire leaves out
// (empty, zero, unmapped) does not.
struct EmptinessCase
{
    char const* name;
    std::function<void(EftSettlementRequest&)> set;
    bool request;
};

void PrintTo(EmptinessCase const& c, std::ostream* os) { *os << c.name; }

class SettlementConversionEmptiness : public ::testing::TestWithParam<EmptinessCase>
{
};

TEST_P(SettlementConversionEmptiness, CountsWhatTheWireCarries)
{
    // The unmapped case makes the conversion log a warning. It is no part of what is checked here.
    CapturingLogSink quiet(LOG_NONE);
    // Unlike the field tests above, this one starts from a model without the settle flag, so the
    // member under test is the only thing that can make it a request.
    EftSettlementRequest request;
    GetParam().set(request);
    WrittenSettlement written;
    EXPECT_EQ(written.convert(request) != nullptr, GetParam().request);
}

using R = EftSettlementRequest;
// A record counts by being set, even with nothing in it, as for Amounts, CardDetails or Emv.
// ContactlessDetails is the exception, because an empty one is left off the wire. A nil
// transaction id counts too, since it was set. The request id has a real value but no element in
// this message, so it makes no request.
INSTANTIATE_TEST_SUITE_P(
    OneMember, SettlementConversionEmptiness,
    ::testing::Values(
        EmptinessCase{"Amounts", [](R& r) { r.setAmounts({}); }, true},
        EmptinessCase{"AuthCode", [](R& r) { r.setAuthCode("A"); }, true},
        EmptinessCase{"EmptyAuthCode", [](R& r) { r.setAuthCode(""); }, false},
        EmptinessCase{"AuthEntity", [](R& r) { r.setAuthorizationEntity(Eft::AuthorizationEntityType::Acquirer); }, true},
        EmptinessCase{"UnmappedAuthEntity", [](R& r) { r.setAuthorizationEntity(Eft::AuthorizationEntityType::NotSet); }, false},
        EmptinessCase{"AuthorizationType", [](R& r) { r.setAuthType(Payments::AuthorizationType::Sale); }, true},
        EmptinessCase{"AvsHouseNumber",
                      [](R& r) { r.setAvsHouseNumberResult(Eft::AddressVerificationSystemResultType::Matched); }, true},
        EmptinessCase{"AvsPostcode",
                      [](R& r) { r.setAvsPostcodeResult(Eft::AddressVerificationSystemResultType::Matched); }, true},
        EmptinessCase{"CaptureMode", [](R& r) { r.setCaptureMode(Payments::CaptureModeType::Swipe); }, true},
        EmptinessCase{"CardDetails", [](R& r) { r.setCardDetails({}); }, true},
        EmptinessCase{"Engagement",
                      [](R& r) { r.setCardholderEngagementMethod(Payments::CardholderEngagementMethodType::Ecom); }, true},
        EmptinessCase{"Verification", [](R& r) { r.setCvm(Payments::CardholderVerificationMethodType::Signature); }, true},
        EmptinessCase{"Contactless", [](R& r) { r.setContactlessDetails({"", "dd"}); }, true},
        EmptinessCase{"EmptyContactless", [](R& r) { r.setContactlessDetails({}); }, false},
        EmptinessCase{"Country", [](R& r) { r.setCountryId(826); }, true},
        EmptinessCase{"CountryZero", [](R& r) { r.setCountryId(0); }, false},
        EmptinessCase{"CscResult", [](R& r) { r.setCardSecurityCodeResult(Eft::CardSecurityCodeResultType::Matched); }, true},
        EmptinessCase{"Dcc", [](R& r) { r.setDynamicCurrencyConversionDetails({}); }, true},
        EmptinessCase{"Donation", [](R& r) { r.setDonationDetails({}); }, true},
        EmptinessCase{"PaymentId", [](R& r) { r.setPaymentId("p"); }, true},
        EmptinessCase{"Emv", [](R& r) { r.setEmvDetails({}); }, true},
        EmptinessCase{"Department", [](R& r) { r.setMerchantDepartmentId(3); }, true},
        EmptinessCase{"PaymentChannel", [](R& r) { r.setPaymentChannelDetails({}); }, true},
        EmptinessCase{"ReasonOnline", [](R& r) { r.setReasonOnlineCode("1"); }, true},
        EmptinessCase{"Referred", [](R& r) { r.setReferred(true); }, true},
        EmptinessCase{"RejectReason", [](R& r) { r.setRejectionReason(Payments::RejectReasonType::Error); }, true},
        EmptinessCase{"ResponseCode", [](R& r) { r.setResponseCode("05"); }, true},
        EmptinessCase{"SchemeReference", [](R& r) { r.setSchemeReferenceData("s"); }, true},
        EmptinessCase{"Settle", [](R& r) { r.setSettle(true); }, true},
        EmptinessCase{"Token", [](R& r) { r.setTokenDetails({}); }, true},
        EmptinessCase{"TransactionGuid", [](R& r) { r.setTransactionId(boost::uuids::uuid{}); }, true},
        EmptinessCase{"RequestIdIsNotSent", [](R& r) { r.setRequestId(transactionUuid()); }, false}),
    [](::testing::TestParamInfo<EmptinessCase> const& info) { return std::string(info.param.name); });

TEST(SettlementConversionRequestWire, AnyPaymentGivesARequest)
{
    CapturingLogSink quiet(LOG_NONE);
    WrittenSettlement written;
    // Even an untouched payment sets members that the wire carries, so a request built from it is
    // not empty. That is the contrast to the default-constructed model, for which the conversion
    // returns null.
    EXPECT_NE(written.convert(EftSettlementRequest(Eft::Payment())), nullptr);
}

} // namespace
