// Authorization requests built from host payments, as the engine writes them.

#include "AuthorizationConversionTestSupport.h"
#include "EftAuthorizationRequestTestPayments.h"
#include "GroupingLocale.h"

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ServerClient;
using namespace EftAuthorizationRequestTestPayments;
using AuthorizationConversionTest::WrittenRequest;
using Payments::CaptureModeType;

namespace
{

// What the client adds before each attempt.
EftAuthorizationRequest signedRequest(Eft::Payment const& payment)
{
    EftAuthorizationRequest request(payment);
    AuthenticationDetails details;
    details.merchantSignatureKeyId = 12;
    details.requestDateTimeUtc = transactionTime();
    // Taken from the request itself, so the authentication block names the same type as the
    // message it goes with.
    details.requestType = request.getType();
    details.merchantStoreId = 3456;
    // A fixed text stands in the signature field, since the tests compare what is written and
    // nothing here computes a signature.
    details.signature = "c2lnbmF0dXJl";
    request.setAuthenticationDetails(details);
    // Must not be zero, because a zero attempt count is left out of the message and the expected
    // element lists contain SendAttempt.
    request.setSendAttempts(1);
    return request;
}

// Expected texts use the form Name{Child=value,...}, with amounts at six decimals. These strings
// are copied into paymentCases during static initialization, which runs in order of definition
// within a source file, so they have to stay above that table.
std::string const chipAmounts =
    "Amounts{Amount=123.450000,Cashback=5.000000,CharitableDonation=1.000000,CurrencyId=826,Gratuity=2.500000,"
    "Surcharge=0.750000}";
std::string const chipCardDetails =
    "CardDetails{CardCollectionId=7,CardSchemeId=11,EncryptedCardData=ENCRYPTEDCARDDATA0123456789ABCDEF,"
    "EncryptedCardDataFormatType=Standard,EncryptionKeyId=KEY-0001,EncryptionType=Rsa,IV=IV0123456789,IssueNo=03,"
    "StartMM=01,StartYY=22}";
// Expected for contact chip and contactless chip payments alike. The fallback, keyed, stripe and
// account-on-file cases list no Emv element, although they start from the same payment.
std::string const chipEmv =
    "Emv{Aid=A0000000031010,Aip=1980,ApplicationCryptogram=1122334455667788,ApplicationPanSequenceNumber=01,Atc=0042,"
    "Auc=FF00,CardApplicationVersionNumber=008C,Cid=80,CryptogramAmount=000000001234,CryptogramCurrencyCode=826,"
    "CryptogramDate=240305,CryptogramTransactionType=00,Cvmr=420300,EmvTerminalType=22,"
    "Iac=F0400088000010000000F040009800,Iad=06010A03A0A000,TerminalApplicationVersionNumber=0002,Tvr=0000008000,"
    "UnpredictableNumber=1A2B3C4D}";
// The trace number is a parameter because a reversal can travel under its own: the cases use 4711
// for the payment's number and 5002 for that of a reversal record.
std::string paymentChannel(int stan)
{
    return "PaymentChannel{AcquirerId=5,CardAcceptorNumber=CAN-123,Device{Attributes=A1,AttributesUsed=A2,"
           "Capabilities=E0F8C8,CapabilitiesUsed=E0F8C9,PoiCapabilities=P1,TerminalType=22},PaymentChannelCounter=8,"
           "PaymentChannelId=6,Stan=" +
        std::to_string(stan) + ",TerminalId=TID-77}";
}

// Compares the complete message as one string, so a missing, additional, reordered or differently
// formatted element fails. The table-driven tests below look at selected elements and rely on this
// one for the rest.
TEST(AuthorizationConversionRequestWire, ChipPaymentIsWrittenWhole)
{
    WrittenRequest written;
    ASSERT_TRUE(written.convertAndSend(signedRequest(fullPayment())));
    std::string const expected =
        "Reference=merchant-ref-1,"
        "AuthenticationDetails{MerchantSignatureKeyId=12,RequestDateTimeUtc=2024-03-05T14:07:09Z,RequestType=EftRequest,"
        "MerchantStoreId=3456,SignatureType=Hmac256,Signature=c2lnbmF0dXJl},"
        "SendAttempt=1," +
        chipAmounts +
        ",AuthorizationType=SaleWithCashback,CaptureModeType=IntegratedCircuitCard," + chipCardDetails +
        ",CardholderEngagementMethodType=MailOrder,CardholderVerificationMethodType=EncipherPinOnline,CountryId=826," +
        chipEmv + ",MerchantDepartmentId=17," + paymentChannel(4711) +
        ",ReasonOnlineCode=1508,TransactionDateTimeUtc=2024-03-05T14:07:09Z,"
        "TransactionGuid=0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    EXPECT_EQ(AuthorizationConversionTest::compact(written.request()), expected);
    // Neither the PIN data nor the pre-authorization reference of the payment reach the wire.
    EXPECT_EQ(written.sent().find("1234567890ABCDEF"), std::string::npos);
    // Searches the raw text that was sent, not the parsed request, so the value would be found
    // under any element name.
    EXPECT_EQ(written.sent().find("preauth-1"), std::string::npos);
}

// A change to the full payment and the message expected from it: the complete ordered list of its
// own elements, plus the exact text of those whose content matters.
struct PaymentCase
{
    char const* name;
    std::function<void(Eft::Payment&)> prepare;
    std::vector<std::string> elements; // own elements between the base ones and the date-time
    // Each fragment starts with an element's name and spells out that whole element, because the
    // test derives the name from it and compares for equality.
    std::vector<std::string> fragments;
};

void PrintTo(PaymentCase const& c, std::ostream* os) { *os << c.name; }

class AuthorizationConversionRequestWirePayments : public ::testing::TestWithParam<PaymentCase>
{
};

// Frames a case's own elements with the three that come first and the two that close the message.
// For {"Amounts"} the result is Reference, AuthenticationDetails, SendAttempt, Amounts,
// TransactionDateTimeUtc, TransactionGuid.
std::vector<std::string> withBaseAndTrailer(std::vector<std::string> own)
{
    std::vector<std::string> all{"Reference", "AuthenticationDetails", "SendAttempt"};
    all.insert(all.end(), own.begin(), own.end());
    all.insert(all.end(), {"TransactionDateTimeUtc", "TransactionGuid"});
    return all;
}

// The first six cases vary the capture mode, which decides the optional blocks: keyed entry adds
// CardholderDetails, contactless adds ContactlessDetails, and account on file replaces CardDetails
// with TokenDetails. An unknown mode loses its own element and Emv but keeps the card. The last
// four keep the chip mode and vary currency conversion and reversal.
std::vector<PaymentCase> const paymentCases{
    {"Fallback",
     [](Eft::Payment& p) { p.setCaptureMode(CaptureModeType::IntegratedCircuitCardFallbackToSwipe); },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "CountryId", "MerchantDepartmentId", "PaymentChannel", "ReasonOnlineCode"},
     {"CaptureModeType=IntegratedCircuitCardFallbackToSwipe"}},
    {"KeyedMailOrder",
     [](Eft::Payment& p) { p.setCaptureMode(CaptureModeType::Keyed); },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails", "CardholderDetails",
      "CardholderEngagementMethodType", "CardholderVerificationMethodType", "CountryId", "MerchantDepartmentId",
      "PaymentChannel", "ReasonOnlineCode"},
     {"CardholderDetails{AvsHouseNumber=12,AvsPostcode=AB1 2CD}", "CaptureModeType=Keyed"}},
    {"ContactlessChip",
     [](Eft::Payment& p) { p.setCaptureMode(CaptureModeType::ContactlessEmv); },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "ContactlessDetails", "CountryId", "Emv", "MerchantDepartmentId",
      "PaymentChannel", "ReasonOnlineCode"},
     {"ContactlessDetails{ContactlessDiscretionaryData=DISC-1,FormFactorIndicator=FFI-1}", chipEmv}},
    {"ContactlessStripe",
     [](Eft::Payment& p) { p.setCaptureMode(CaptureModeType::ContactlessMagneticStripeData); },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "ContactlessDetails", "CountryId", "MerchantDepartmentId",
      "PaymentChannel", "ReasonOnlineCode"},
     {"CaptureModeType=ContactlessMagneticStripeData"}},
    {"AccountOnFile",
     [](Eft::Payment& p) { p.setCaptureMode(CaptureModeType::AccountOnFile); },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "CountryId", "MerchantDepartmentId", "PaymentChannel", "ReasonOnlineCode",
      "TokenDetails"},
     {"TokenDetails{MerchantTokenId=TOKEN-XYZ-0001}"}},
    {"UnknownCaptureModeIsLeftOut",
     [](Eft::Payment& p) { p.setCaptureMode(static_cast<CaptureModeType>(0)); },
     {"Amounts", "AuthorizationType", "CardDetails", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "CountryId", "MerchantDepartmentId", "PaymentChannel", "ReasonOnlineCode"},
     {chipCardDetails}},
    {"CurrencyConversionAccepted",
     [](Eft::Payment& p) {
         // An accepted offer swaps the amounts: Amounts carries the cardholder's 143.35 in
         // currency 978, without cashback or gratuity, and the merchant's 123.45 in 826 moves into
         // Dcc. The rate fits, as 123.45 * 1.1612 is about 143.35.
         auto dcc = std::make_shared<Eft::DynamicCurrencyConversionDetails>();
         dcc->setIndicator(Eft::DynamicCurrencyConversionIndicatorType::DccAccepted);
         dcc->setConversionRate(1.1612);
         // Fees are set in hundredths and written as decimals: 150 becomes 1.500000 and the
         // mark-up of 35 becomes 0.350000.
         dcc->setCommissionFee(150);
         dcc->setMarkupFee(35);
         dcc->setCardholderCurrencyAmount(amounts(14335, 978));
         p.setDynamicCurrencyConversionDetails(dcc);
     },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "CountryId", "Dcc", "Emv", "MerchantDepartmentId", "PaymentChannel",
      "ReasonOnlineCode"},
     {"Amounts{Amount=143.350000,CurrencyId=978}",
      "Dcc{CommissionFee=1.500000,ConversionRate=1.161200,DccIndicatorType=DccAccepted,MarkupFee=0.350000,"
      "MerchantCurrencyAmount=123.450000,MerchantCurrencyId=826}"}},
    {"CurrencyConversionRefused",
     [](Eft::Payment& p) {
         // A refused offer leaves Amounts as the merchant's, with all its parts, yet Dcc is still
         // sent to report the refusal. No fees are set, so the two fee elements are absent.
         auto dcc = std::make_shared<Eft::DynamicCurrencyConversionDetails>();
         dcc->setIndicator(Eft::DynamicCurrencyConversionIndicatorType::DccWasRefused);
         dcc->setConversionRate(1.1612);
         dcc->setCardholderCurrencyAmount(amounts(14335, 978));
         p.setDynamicCurrencyConversionDetails(dcc);
     },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "CountryId", "Dcc", "Emv", "MerchantDepartmentId", "PaymentChannel",
      "ReasonOnlineCode"},
     {chipAmounts,
      "Dcc{ConversionRate=1.161200,DccIndicatorType=DccWasRefused,MerchantCurrencyAmount=123.450000,"
      "MerchantCurrencyId=826}"}},
    {"ReversalForSuspectedFraud",
     [](Eft::Payment& p) {
         // The reversal record's number, 5002, goes into PaymentChannel, while ReversalDetails
         // holds 4711, so the two Stan values must not be mixed up. The reason SuspectedFraud
         // turns the flag to true.
         p.setReversalRequested(true);
         p.setAuthorizationResult(earlierAuthorization());
         p.addReversalDetails(Eft::ReversalDetails(Eft::ReversalReason::SuspectedFraud, 5002));
     },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "CountryId", "Emv", "MerchantDepartmentId", "PaymentChannel",
      "ReasonOnlineCode", "ReversalDetails"},
     {paymentChannel(5002),
      "ReversalDetails{AcquirerReferenceData=ARD-9,AuthCode=AUTH42,AuthDateTimeUtc=2024-03-05T14:07:12Z,"
      "EftPaymentId=pay-1,IssuerScriptResult=0000000000,Stan=4711,SuspectedFraud=true}"}},
    {"ReversalWithoutRecordsOrEarlierResult",
     [](Eft::Payment& p) {
         // Without a reversal record the channel keeps 4711. ReversalDetails is still written,
         // reduced to the payment id and a false fraud flag, and clearing the chip details removes
         // Emv.
         p.setReversalRequested(true);
         p.setEmvDetails(nullptr);
     },
     {"Amounts", "AuthorizationType", "CaptureModeType", "CardDetails", "CardholderEngagementMethodType",
      "CardholderVerificationMethodType", "CountryId", "MerchantDepartmentId", "PaymentChannel", "ReasonOnlineCode",
      "ReversalDetails"},
     {paymentChannel(4711), "ReversalDetails{EftPaymentId=pay-1,SuspectedFraud=false}"}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(CaptureModesConversionAndReversal, AuthorizationConversionRequestWirePayments,
                         ::testing::ValuesIn(paymentCases),
                         [](::testing::TestParamInfo<PaymentCase> const& info) { return info.param.name; });

TEST_P(AuthorizationConversionRequestWirePayments, CarriesTheElementsOfItsKind)
{
    PaymentCase const& c = GetParam();
    auto payment = fullPayment();
    // Runs before the request is built, so the change passes through the conversion from payment
    // to request as well as the one from request to wire.
    c.prepare(payment);
    // Takes the warning that the unknown capture mode causes. Its text is not checked here.
    CapturingLogSink sink(LOG_WARNING);
    WrittenRequest written;
    ASSERT_TRUE(written.convertAndSend(signedRequest(payment)));
    // Equality of the whole list also catches elements that should not be there and elements out
    // of order.
    EXPECT_EQ(written.elements(), withBaseAndTrailer(c.elements));
    for (std::string const& fragment : c.fragments)
    {
        // The name ends at the first brace or equals sign, whichever comes first. Looking for the
        // equals sign alone would cut "Dcc{CommissionFee=..." after CommissionFee instead of after
        // Dcc.
        std::string const name = fragment.substr(0, fragment.find_first_of("{="));
        EXPECT_EQ(written.element(name), fragment);
    }
}

// The amount is large enough for digit grouping to show: 123456789 hundredths must be written as
// 1234567.890000, with a point and no separators, whatever the host's locale does.
TEST(AuthorizationConversionRequestWire, DecimalsIgnoreTheHostLocale)
{
    // Needs a name, because an unnamed object would be destroyed at the end of this statement,
    // before anything is converted.
    GroupingLocale const grouping;
    auto payment = fullPayment();
    payment.setAmountDetails(amounts(123456789, 826));
    WrittenRequest written;
    ASSERT_TRUE(written.convertAndSend(signedRequest(payment)));
    EXPECT_EQ(written.element("Amounts"), "Amounts{Amount=1234567.890000,CurrencyId=826}");
    EXPECT_EQ(written.element("MerchantDepartmentId"), "MerchantDepartmentId=17");
}

// Edge values of single fields, set on the model directly.
struct FieldCase
{
    char const* name;
    // Acts on the finished request, so it can set values whether or not a payment could lead to
    // them.
    std::function<void(EftAuthorizationRequest&)> change;
    char const* element;
    char const* expected; // "" when the element must be absent
};

void PrintTo(FieldCase const& c, std::ostream* os) { *os << c.name; }

class AuthorizationConversionRequestWireFields : public ::testing::TestWithParam<FieldCase>
{
};

// The country id is cut to sixteen signed bits: 66362 - 65536 gives 826, and 40000 - 65536 gives
// -25536. Zero numbers and empty texts are left out. Blocks differ: an empty token, cardholder or
// channel is still written and reads as "Name=", whereas an empty contactless block disappears.
// The epoch and the nil UUID count as real values and are sent.
std::vector<FieldCase> const fieldCases{
    {"CountryIdKeepsSixteenBits", [](EftAuthorizationRequest& r) { r.setCountryId(66362); }, "CountryId", "CountryId=826"},
    {"CountryIdWrapsNegative", [](EftAuthorizationRequest& r) { r.setCountryId(40000); }, "CountryId", "CountryId=-25536"},
    {"CountryIdZeroIsLeftOut", [](EftAuthorizationRequest& r) { r.setCountryId(0); }, "CountryId", ""},
    {"DepartmentZeroIsLeftOut", [](EftAuthorizationRequest& r) { r.setMerchantDepartmentId(0); }, "MerchantDepartmentId", ""},
    {"ZeroAmountIsLeftOutButCashbackWritten",
     [](EftAuthorizationRequest& r) { r.setAmounts(EftAuthorizationAmounts{826, 0.0, 5.0, 0.0, 0.0, 0.0}); }, "Amounts",
     "Amounts{Cashback=5.000000,CurrencyId=826}"},
    {"EmptyTokenIsStillWritten", [](EftAuthorizationRequest& r) { r.setTokenDetails(EftAuthorizationTokenDetails{}); },
     "TokenDetails", "TokenDetails="},
    {"EmptyCardholderIsStillWritten",
     [](EftAuthorizationRequest& r) { r.setCardholderDetails(EftAuthorizationCardholderDetails{}); },
     "CardholderDetails", "CardholderDetails="},
    {"EmptyContactlessIsLeftOut", [](EftAuthorizationRequest& r) { r.setContactlessDetails(ContactlessDetails{}); },
     "ContactlessDetails", ""},
    {"HalfContactlessIsWritten",
     [](EftAuthorizationRequest& r) { r.setContactlessDetails(ContactlessDetails{"", "DISC"}); }, "ContactlessDetails",
     "ContactlessDetails{ContactlessDiscretionaryData=DISC}"},
    {"EmptyDeviceLeavesTheChannelWithoutDevice",
     [](EftAuthorizationRequest& r) {
         // Only the trace number is set, so the channel is written without a Device child rather
         // than with an empty one.
         EftAuthorizationPaymentChannelDetails channel;
         channel.stan = 9;
         r.setPaymentChannelDetails(channel);
     },
     "PaymentChannel", "PaymentChannel{Stan=9}"},
    {"EmptyChannelIsStillWritten",
     [](EftAuthorizationRequest& r) { r.setPaymentChannelDetails(EftAuthorizationPaymentChannelDetails{}); },
     "PaymentChannel", "PaymentChannel="},
    {"SchemeReferenceDataWhenSet", [](EftAuthorizationRequest& r) { r.setSchemeReferenceData("SRD-1"); },
     "SchemeReferenceData", "SchemeReferenceData=SRD-1"},
    {"EmptySchemeReferenceDataIsLeftOut", [](EftAuthorizationRequest& r) { r.setSchemeReferenceData(""); },
     "SchemeReferenceData", ""},
    {"EmptyReasonOnlineCodeIsLeftOut", [](EftAuthorizationRequest& r) { r.setReasonOnlineCode(""); }, "ReasonOnlineCode", ""},
    {"EmptyMerchantReferenceIsLeftOut", [](EftAuthorizationRequest& r) { r.setMerchantReference(""); }, "Reference", ""},
    {"SendAttemptZeroIsLeftOut", [](EftAuthorizationRequest& r) { r.setSendAttempts(0); }, "SendAttempt", ""},
    {"EpochTransactionTimeIsWritten",
     [](EftAuthorizationRequest& r) { r.setTransactionDateTimeUtc(boost::posix_time::from_time_t(0)); },
     "TransactionDateTimeUtc", "TransactionDateTimeUtc=1970-01-01T00:00:00Z"},
    {"NilUuidIsWritten", [](EftAuthorizationRequest& r) { r.setTransactionId(boost::uuids::uuid{}); }, "TransactionGuid",
     "TransactionGuid=00000000-0000-0000-0000-000000000000"},
    {"CryptogramCurrencyCodeZeroIsLeftOut",
     [](EftAuthorizationRequest& r) {
         // The currency code stays unset and must not appear as 0. The isr and tsi texts are
         // filled to show that they do not appear in the Emv element.
         EftAuthorizationEmvDetails emv;
         emv.aid = "A0";
         emv.isr = "ISR";
         emv.tsi = "TSI";
         r.setEmvDetails(emv);
     },
     "Emv", "Emv{Aid=A0}"},
};

INSTANTIATE_TEST_SUITE_P(EdgeValues, AuthorizationConversionRequestWireFields, ::testing::ValuesIn(fieldCases),
                         [](::testing::TestParamInfo<FieldCase> const& info) { return info.param.name; });

TEST_P(AuthorizationConversionRequestWireFields, WritesOrLeavesOutTheElement)
{
    FieldCase const& c = GetParam();
    EftAuthorizationRequest request = signedRequest(fullPayment());
    // The change comes after signedRequest, so a case can override what that function sets, as the
    // one for a zero send attempt does.
    c.change(request);
    WrittenRequest written;
    ASSERT_TRUE(written.convertAndSend(request));
    EXPECT_EQ(written.element(c.element), c.expected);
}

// Checks that parts of ReversalDetails appear or vanish independently, depending on what the
// earlier authorization holds.
TEST(AuthorizationConversionRequestWire, ReversalFieldsFollowTheirOptionals)
{
    auto payment = fullPayment();
    payment.setReversalRequested(true);
    auto earlier = std::make_shared<Eft::AuthorizationResult>();
    earlier->setAuthorizationDateTime(boost::posix_time::from_time_t(0));
    payment.setAuthorizationResult(earlier);
    // A reason other than suspected fraud together with a trace number of zero: the flag is
    // written as false.
    payment.addReversalDetails(Eft::ReversalDetails(Eft::ReversalReason::Timeout, 0));
    payment.setSystemTraceAuditNumber(0);
    WrittenRequest written;
    ASSERT_TRUE(written.convertAndSend(signedRequest(payment)));
    // Empty texts and a zero STAN are left out; the epoch is a real time and is sent.
    EXPECT_EQ(written.element("ReversalDetails"),
              "ReversalDetails{AuthDateTimeUtc=1970-01-01T00:00:00Z,EftPaymentId=pay-1,"
              "IssuerScriptResult=0000000000,SuspectedFraud=false}");

    // Replaces the earlier result with one whose time was never set. Compared with the text above,
    // AuthDateTimeUtc alone disappears, which separates an unset time from the epoch.
    payment.setAuthorizationResult(std::make_shared<Eft::AuthorizationResult>()); // not-a-date-time
    WrittenRequest unset;
    ASSERT_TRUE(unset.convertAndSend(signedRequest(payment)));
    EXPECT_EQ(unset.element("ReversalDetails"),
              "ReversalDetails{EftPaymentId=pay-1,IssuerScriptResult=0000000000,SuspectedFraud=false}");
}

// Strips a payment down until next to nothing is left, then shows that a send attempt or an
// authentication block by itself is enough for a message. The transaction time and id close it in
// both cases.
TEST(AuthorizationConversionRequestWire, AuthenticationOrAttemptAloneMakeARequest)
{
    // A payment whose every value is out of range or empty, and whose payment channel fails.
    class BarePayment : public Eft::Payment
    {
    public:
        // Makes gathering the channel data fail. The request must still be built and sent, without
        // a PaymentChannel element.
        int getAcquirerId() const override { throw std::runtime_error("no channel"); }
    };
    BarePayment payment;
    // Zero would not do here, since it is a valid authorization type and would be written.
    payment.setAuthorizationType(static_cast<Payments::AuthorizationType>(-1));
    CapturingLogSink sink(LOG_NONE);

    EftAuthorizationRequest attemptOnly(payment);
    attemptOnly.setSendAttempts(1);
    WrittenRequest first;
    ASSERT_TRUE(first.convertAndSend(attemptOnly));
    EXPECT_EQ(first.elements(),
              (std::vector<std::string>{"SendAttempt", "TransactionDateTimeUtc", "TransactionGuid"}));

    // A second request from the same payment. No attempt count is set on it, so SendAttempt is
    // absent and the empty authentication block stands alone.
    EftAuthorizationRequest authenticationOnly(payment);
    authenticationOnly.setAuthenticationDetails(AuthenticationDetails{});
    WrittenRequest second;
    ASSERT_TRUE(second.convertAndSend(authenticationOnly));
    EXPECT_EQ(second.elements(),
              (std::vector<std::string>{"AuthenticationDetails", "TransactionDateTimeUtc", "TransactionGuid"}));
}

} // namespace
