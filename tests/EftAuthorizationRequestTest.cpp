/*
 * Checks what an EftAuthorizationRequest takes over when it is constructed from a host payment,
 * and what its loggable copy hides. Most tests start from fullPayment(), change the records they
 * are about, construct the request and read it back through its getters. Where log lines matter, a
 * CapturingLogSink is made before the request, because the lines are written during construction.
 * The loggable copy tests compare copy and source through expectSameFields and look at the masked
 * groups separately.
 */
#include "EftAuthorizationRequestTestPayments.h"

#include <EftAuthorizationRequest.h>

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace ServerClient;
using namespace EftAuthorizationRequestTestPayments;
using Payments::CaptureModeType;
using Payments::CardholderEngagementMethodType;

// Host code may initialise a request straight from the payment.
static_assert(std::is_convertible_v<Eft::Payment const&, EftAuthorizationRequest>);

namespace
{

// One row of the capture mode table: the mode put into the full payment and, for each optional
// group of data, whether the request must then hold it.
struct CaptureModeCase
{
    // A plain int, so that rows can also carry numbers without an enumerator (0, 8 and -3); the
    // test casts it to CaptureModeType.
    int mode;
    bool cardholder;
    bool contactless;
    bool token;
    bool card;
    bool emv;
    // True when the warning about an invalid mode must appear exactly once; false means that it
    // must not appear at all.
    bool invalidLogged;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CaptureModeCase. Without it a failing row would be shown as the raw bytes of the struct.
void PrintTo(CaptureModeCase const& c, std::ostream* os) { *os << "capture mode " << c.mode; }

// Holds no state of its own; it only ties the rows of the table to the TEST_P below.
class EftAuthorizationRequestCaptureMode : public ::testing::TestWithParam<CaptureModeCase>
{
};

// Engagement is MailOrder in the full payment, so mode 4 takes the cardholder address.
INSTANTIATE_TEST_SUITE_P(AllModes, EftAuthorizationRequestCaptureMode,
                         ::testing::Values(CaptureModeCase{1, false, false, false, true, true, false},
                                           CaptureModeCase{2, false, false, false, true, false, false},
                                           CaptureModeCase{3, false, false, false, true, false, false},
                                           CaptureModeCase{4, true, false, false, true, false, false},
                                           CaptureModeCase{5, false, true, false, true, true, false},
                                           CaptureModeCase{6, false, true, false, true, false, false},
                                           CaptureModeCase{7, false, false, true, false, false, false},
                                           CaptureModeCase{0, false, false, false, true, false, true},
                                           CaptureModeCase{8, false, false, false, true, false, true},
                                           CaptureModeCase{-3, false, false, false, true, false, true}));

// The rows differ in nothing but the mode, so the mode alone decides what is taken. The full
// payment has both a card and a token: mode 1 takes the card and leaves the token, mode 7 does the
// reverse.
TEST_P(EftAuthorizationRequestCaptureMode, TakesTheDataTheModeCalls)
{
    // Copied by value, which is cheap for an int and six flags.
    CaptureModeCase const c = GetParam();
    CapturingLogSink sink(LOG_TRACE);
    EftAuthorizationRequest const request(fullPayment(static_cast<CaptureModeType>(c.mode)));

    // Presence is compared in both directions, so a group that the mode does not call for fails
    // the test just as a missing one does.
    EXPECT_EQ(request.getCardholderDetails().has_value(), c.cardholder);
    EXPECT_EQ(request.getContactlessDetails().has_value(), c.contactless);
    EXPECT_EQ(request.getTokenDetails().has_value(), c.token);
    EXPECT_EQ(request.getCardDetails().has_value(), c.card);
    EXPECT_EQ(request.getEmvDetails().has_value(), c.emv);
    // An assertion rather than an expectation, because the next line dereferences the optional. An
    // invalid mode is kept as it came: a row with 8 must read 8 back.
    ASSERT_TRUE(request.getCaptureMode());
    EXPECT_EQ(static_cast<int>(*request.getCaptureMode()), c.mode);

    // The text ends in the signed decimal number, so the row with mode -3 looks for "invalid
    // captureMode = -3".
    std::string const invalid = "EftAuthorizationRequest( ) : invalid captureMode = " + std::to_string(c.mode);
    EXPECT_EQ(sink.count(invalid), c.invalidLogged ? 1u : 0u) << sink.joined();
    if (c.invalidLogged)
    {
        EXPECT_TRUE(sink.contains(invalid, LOG_WARNING));
    }
    // The contents are read only in rows that expect the group, since the optional is empty in the
    // others.
    if (c.token)
    {
        EXPECT_EQ(request.getTokenDetails()->merchantTokenId, "TOKEN-XYZ-0001");
    }
    if (c.contactless)
    {
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces; the preprocessor does not treat braces as grouping.
        EXPECT_EQ(*request.getContactlessDetails(), (ContactlessDetails{"FFI-1", "DISC-1"}));
    }
    if (c.cardholder)
    {
        EXPECT_EQ(*request.getCardholderDetails(), (EftAuthorizationCardholderDetails{"12", "AB1 2CD"}));
    }
}

// A warning lies below an error threshold, so the invalid mode leaves no line here. What the
// request takes does not depend on the threshold: mode 0 still gives card data.
TEST(EftAuthorizationRequest, InvalidCaptureModeLineRespectsThreshold)
{
    CapturingLogSink sink(LOG_ERROR);
    EftAuthorizationRequest const request(fullPayment(static_cast<CaptureModeType>(0)));
    EXPECT_TRUE(request.getCardDetails());
    EXPECT_FALSE(sink.contains("invalid captureMode"));
}

// Values that the payment holds must arrive unchanged, and whatever it does not supply must stay
// absent.
TEST(EftAuthorizationRequest, CopiesThePaymentsScalarFields)
{
    auto const payment = fullPayment();
    EftAuthorizationRequest const request(payment);

    // The payment has no part in these two: the attempt count begins at zero, and authentication
    // details are absent until setAuthenticationDetails is called.
    EXPECT_EQ(request.getSendAttempts(), 0);
    EXPECT_FALSE(request.getAuthenticationDetails());
    EXPECT_OPTIONAL_EQ(request.getAuthType(), Payments::AuthorizationType::SaleWithCashback);
    EXPECT_OPTIONAL_EQ(request.getCardholderEngagementMethod(), CardholderEngagementMethodType::MailOrder);
    EXPECT_OPTIONAL_EQ(request.getCvm(), Payments::CardholderVerificationMethodType::EncipherPinOnline);
    EXPECT_OPTIONAL_EQ(request.getCountryId(), 826);
    EXPECT_OPTIONAL_EQ(request.getMerchantDepartmentId(), 17);
    EXPECT_OPTIONAL_EQ(request.getTranscationId(), transactionUuid());
    EXPECT_EQ(request.getTransactionDateTimeUtc(), transactionTime());
    EXPECT_OPTIONAL_EQ(request.getMerchantReference(), std::string("merchant-ref-1"));
    EXPECT_OPTIONAL_EQ(request.getReasonOnlineCode(), std::string("1508"));
    EXPECT_OPTIONAL_EQ(request.getPaymentId(), std::string("pay-1"));
    // The full payment neither asks for a reversal nor carries a currency conversion, so both
    // groups are absent.
    EXPECT_FALSE(request.getReversalRequestDetails());
    EXPECT_FALSE(request.getDynamicCurrencyConversionDetails());

    // Ends the test before the dereference below if the group is missing.
    ASSERT_TRUE(request.getPaymentChannelDetails());
    EftAuthorizationPaymentChannelDetails const channel = *request.getPaymentChannelDetails();
    // Without a reversal this is the payment's own number; the reversal test further down shows
    // when another one takes its place.
    EXPECT_EQ(channel.stan, 4711);
    EXPECT_EQ(channel.deviceDetails, *device());

    // Fields that only later processing sets stay empty: no default value stands in for them.
    EXPECT_FALSE(request.getAuthorizationEntity());
    EXPECT_FALSE(request.getAuthCode());
    EXPECT_FALSE(request.getReferred());
    EXPECT_FALSE(request.getSchemeReferenceData());
    EXPECT_FALSE(request.getRejectionReason());
    EXPECT_FALSE(request.getDonationDetails());
    EXPECT_EQ(request.getType(), "EftRequest");
}

// Separates "empty" from "absent". Apart from the capture mode the payment is as
// default-constructed, and its plain values must still be present in the request as empty text, 0
// or a nil UUID, while records that the payment lacks leave their groups absent.
TEST(EftAuthorizationRequest, EmptyTextsAndZeroValuesAreStillSet)
{
    Eft::Payment payment;
    payment.setCaptureMode(CaptureModeType::Swipe);
    CapturingLogSink sink(LOG_TRACE);
    EftAuthorizationRequest const request(payment);

    // Comparing with an empty string demands a present value; an absent optional would not equal
    // it.
    EXPECT_OPTIONAL_EQ(request.getPaymentId(), std::string());
    EXPECT_OPTIONAL_EQ(request.getMerchantReference(), std::string());
    EXPECT_OPTIONAL_EQ(request.getReasonOnlineCode(), std::string());
    EXPECT_OPTIONAL_EQ(request.getCountryId(), 0);
    EXPECT_OPTIONAL_EQ(request.getMerchantDepartmentId(), 0);
    EXPECT_OPTIONAL_EQ(request.getTranscationId(), boost::uuids::uuid{});
    // This getter gives a ptime rather than an optional, so an unset time shows as
    // not-a-date-time.
    EXPECT_TRUE(request.getTransactionDateTimeUtc().is_not_a_date_time());
    EXPECT_FALSE(request.getCardDetails());
    EXPECT_FALSE(request.getAmounts());
    // A missing record does not stop the construction; these two leave an information line
    // instead.
    EXPECT_TRUE(sink.contains("EftAuthorizationRequest::setAuthorizationAmounts : Amount Details is null", LOG_INFO));
    EXPECT_TRUE(sink.contains("setEftAuthorizationPaymentChannelDetails: deviceDetails are null", LOG_INFO));
}

// The same payment is built under two thresholds, and the line may appear only under the lower
// one.
TEST(EftAuthorizationRequest, TraceLineNamesTheMethodsOnlyAtThresholdZero)
{
    // The enumerators are written as their numbers: MailOrder gives 2, ContactlessEmv 5 and
    // EncipherPinOnline 4. Renumbering one of them changes this text.
    std::string const expected = "Building EftAuthorizationRequest: Engagement: 2 Capture: 5 CVM: 4";
    {
        // Each sink has a block of its own, so the first is destroyed before the second is made.
        CapturingLogSink sink(LOG_TRACE);
        EftAuthorizationRequest const request(fullPayment(CaptureModeType::ContactlessEmv));
        EXPECT_TRUE(sink.contains(expected, LOG_TRACE)) << sink.joined();
    }
    {
        CapturingLogSink sink(LOG_DEBUG);
        EftAuthorizationRequest const request(fullPayment(CaptureModeType::ContactlessEmv));
        EXPECT_FALSE(sink.contains("Building EftAuthorizationRequest"));
    }
}

// Chip data is taken only when both the card's chip record and the payment's EMV record exist.
// Each of the two payments lacks one of them.
TEST(EftAuthorizationRequest, ChipDataNeedsEveryChipRecord)
{
    auto withoutChipCard = fullPayment();
    // The record is changed through the pointer that getCardDetails returns, so the payment has to
    // hand out its own record and not a copy. The second payment comes from a fresh fullPayment()
    // call, so that one record is missing at a time.
    withoutChipCard.getCardDetails()->setIntegratedCircuitCardDetails(nullptr);
    auto withoutEmv = fullPayment();
    withoutEmv.setEmvDetails(nullptr);
    // Iterates over addresses, which spares copying the two payments into the list.
    for (auto const* payment : {&withoutChipCard, &withoutEmv})
    {
        EftAuthorizationRequest const request(*payment);
        // Losing a chip record costs the request its chip data but not its card data.
        EXPECT_TRUE(request.getCardDetails());
        EXPECT_FALSE(request.getEmvDetails());
    }
}

// Modes 5, 6 and 7 with neither card nor token: the request is still built, and nothing takes the
// place of the missing data.
TEST(EftAuthorizationRequest, CardlessContactlessAndTokenlessAccountOnFileCarryNoCardData)
{
    // Made outside the loop, so the single check at the end covers the three constructions
    // together.
    CapturingLogSink sink(LOG_TRACE);
    for (auto const mode : {CaptureModeType::ContactlessEmv, CaptureModeType::ContactlessMagneticStripeData,
                            CaptureModeType::AccountOnFile})
    {
        auto payment = fullPayment(mode);
        payment.setCardDetails(nullptr);
        payment.setTokenDetails(nullptr);
        EftAuthorizationRequest const request(payment);
        EXPECT_FALSE(request.getContactlessDetails());
        EXPECT_FALSE(request.getCardDetails());
        EXPECT_FALSE(request.getEmvDetails());
        EXPECT_FALSE(request.getTokenDetails());
    }
    // The modes themselves are known, so missing data must not be reported as an invalid mode.
    EXPECT_FALSE(sink.contains("invalid captureMode"));
}

// For a keyed payment the address data depends on two things: the engagement must be 2 or 3, and
// the payment must have a cardholder record.
TEST(EftAuthorizationRequest, KeyedPaymentsVerifyTheAddressOnlyWhenTheCardholderIsAway)
{
    // One engagement number, whether the cardholder record is kept, and whether address data must
    // follow.
    struct Case
    {
        int engagement;
        bool hasCardholderRecord;
        bool expected;
    };
    // Engagements 1 and 4 have the record but give no address data, and neither does the unset
    // value 0. Engagement 2 appears twice: with the record it gives the data, without it nothing.
    for (Case const c : {Case{1, true, false}, Case{2, true, true}, Case{3, true, true}, Case{4, true, false},
                         Case{2, false, false}, Case{0, true, false}})
    {
        // Built anew in each round, because the body changes the cardholder record in place.
        auto payment = fullPayment(CaptureModeType::Keyed);
        payment.setCardholderEngagementMethod(static_cast<CardholderEngagementMethodType>(c.engagement));
        if (c.hasCardholderRecord)
            payment.getCardholderDetails()->setAddressVerificationSystemPostcode("");
        else
            payment.setCardholderDetails(nullptr);
        EftAuthorizationRequest const request(payment);
        // Stops the whole test, not just this round, as the contents are read next; the message
        // names the engagement that failed.
        ASSERT_EQ(request.getCardholderDetails().has_value(), c.expected) << "engagement " << c.engagement;
        if (c.expected)
        {
            // The emptied postcode is carried as an empty text beside the house number and does
            // not make the group disappear.
            EXPECT_EQ(*request.getCardholderDetails(), (EftAuthorizationCardholderDetails{"12", ""}));
        }
    }
}

// The conversion offer is carried whatever its outcome, but the outcome decides whose amounts the
// request holds: the cardholder's after acceptance, otherwise the merchant's.
TEST(EftAuthorizationRequest, AcceptedCurrencyConversionCarriesTheCardholdersAmounts)
{
    using Indicator = Eft::DynamicCurrencyConversionIndicatorType;
    struct Case
    {
        Indicator indicator;
        bool cardholderAmountPresent;
        // The currency that the request's amounts must have, or none when the request must hold no
        // amounts at all.
        boost::optional<int> expectedAmountsCurrency;
    };
    // Accepted with a cardholder amount gives currency 978. Accepted without one gives no amounts,
    // with no fall back to the merchant's 826. The refused row shows that a cardholder amount is
    // ignored when the offer was not accepted.
    for (Case const c : {Case{Indicator::DccAccepted, true, 978}, Case{Indicator::DccAccepted, false, boost::none},
                         Case{Indicator::DccWasRefused, true, 826}, Case{Indicator::CardNotEligible, false, 826}})
    {
        CapturingLogSink sink(LOG_TRACE);
        auto payment = fullPayment();
        auto dcc = std::make_shared<Eft::DynamicCurrencyConversionDetails>();
        dcc->setIndicator(c.indicator);
        // The fees are whole minor units and are divided by 100 on the way: 150 becomes 1.50 and
        // 35 becomes 0.35. The rate passes through unscaled.
        dcc->setConversionRate(1.1612);
        dcc->setCommissionFee(150);
        dcc->setMarkupFee(35);
        // When the row says otherwise, the amount is left as a new conversion record has it, which
        // is how the accepted row comes to lack amounts.
        if (c.cardholderAmountPresent)
            dcc->setCardholderCurrencyAmount(amounts(14335, 978));
        payment.setDynamicCurrencyConversionDetails(dcc);
        EftAuthorizationRequest const request(payment);

        ASSERT_TRUE(request.getDynamicCurrencyConversionDetails());
        EftAuthorizationDynamicCurrencyConversionDetails const offer = *request.getDynamicCurrencyConversionDetails();
        // These describe the merchant's side, taken from the payment's own amounts, even when the
        // request's amounts are the cardholder's.
        EXPECT_EQ(offer.merchantCurrencyId, 826);
        EXPECT_DOUBLE_EQ(offer.merchantCurrencyAmount, 123.45);
        // EXPECT_DOUBLE_EQ allows the last-digit rounding that scaling a whole number into a
        // double can bring.
        EXPECT_DOUBLE_EQ(offer.commissionFee, 1.50);
        EXPECT_DOUBLE_EQ(offer.markupFee, 0.35);
        EXPECT_DOUBLE_EQ(offer.conversionRate, 1.1612);
        EXPECT_EQ(offer.indicator, c.indicator);

        // Checks presence first, so that the currency is read only from amounts that exist.
        ASSERT_EQ(request.getAmounts().has_value(), c.expectedAmountsCurrency.has_value());
        if (c.expectedAmountsCurrency)
        {
            EXPECT_EQ(request.getAmounts()->currencyId, *c.expectedAmountsCurrency);
        }
        // Ties the information line to the missing amounts in both directions: present when there
        // are none, absent otherwise.
        EXPECT_EQ(sink.contains("EftAuthorizationRequest::setAuthorizationAmounts : Amount Details is null", LOG_INFO),
                  !c.expectedAmountsCurrency.has_value());
    }
}

// A reversal sends a number of its own in the channel details and names the earlier authorization
// by the payment's number. Without reversal details there is no new number, so 4711 stays in the
// channel and the reversal carries none.
TEST(EftAuthorizationRequest, ReversalNamesTheEarlierAuthorization)
{
    using Reason = Eft::ReversalReason;
    // The reversals given to the payment, whether the earlier result and the EMV record exist, and
    // the values that must come out.
    struct Case
    {
        std::vector<Eft::ReversalDetails> reversals;
        bool withEarlierResultAndChip;
        // Three states: none without reversal details, true for suspected fraud, and false for
        // another reason, including the unknown 99.
        boost::optional<bool> suspectedFraud;
        boost::optional<int> reversalStan;
        int channelStan;
    };
    // With two reversals the first one counts: 5002 goes to the channel, 4711 moves into the
    // reversal, and the second one's 5003 is not used.
    std::vector<Case> const cases{
        {{}, true, boost::none, boost::none, 4711},
        {{Eft::ReversalDetails(Reason::SuspectedFraud, 5002), Eft::ReversalDetails(Reason::Timeout, 5003)}, true, true,
         4711, 5002},
        {{Eft::ReversalDetails(Reason::Timeout, 5004)}, true, false, 4711, 5004},
        {{Eft::ReversalDetails(static_cast<Reason>(99), 5005)}, false, false, 4711, 5005},
        {{}, false, boost::none, boost::none, 4711},
    };
    for (Case const& c : cases)
    {
        auto payment = fullPayment();
        payment.setReversalRequested(true);
        payment.setReversalDetails(c.reversals);
        // A row has either both sources, the earlier result and the EMV record, or neither, so the
        // four values taken from them are checked as one block.
        if (c.withEarlierResultAndChip)
            payment.setAuthorizationResult(earlierAuthorization());
        else
            payment.setEmvDetails(nullptr);
        EftAuthorizationRequest const request(payment);

        ASSERT_TRUE(request.getReversalRequestDetails());
        EftAuthorizationReversalRequestDetails const reversal = *request.getReversalRequestDetails();
        // The payment's identifier does not depend on those sources and is expected in each row.
        EXPECT_OPTIONAL_EQ(reversal.getEftPaymentIdField(), std::string("pay-1"));
        EXPECT_OPTIONAL_EQ(reversal.getSuspectedFraudField(), c.suspectedFraud);
        EXPECT_OPTIONAL_EQ(reversal.getStanField(), c.reversalStan);
        EXPECT_EQ(request.getPaymentChannelDetails()->stan, c.channelStan);
        if (c.withEarlierResultAndChip)
        {
            // The earlier authorization's own time, three seconds after the transaction, and not
            // the transaction's time.
            EXPECT_OPTIONAL_EQ(reversal.getAuthDateTimeUtcField(), transactionTime() + boost::posix_time::seconds(3));
            EXPECT_OPTIONAL_EQ(reversal.getAuthCodeField(), std::string("AUTH42"));
            EXPECT_OPTIONAL_EQ(reversal.getAcquirerReferenceDataField(), std::string("ARD-9"));
            EXPECT_OPTIONAL_EQ(reversal.getIssuerScriptResultField(), std::string("0000000000"));
        }
        else
        {
            // Without their sources these stay absent; no empty text or default time takes their
            // place.
            EXPECT_FALSE(reversal.getAuthDateTimeUtcField());
            EXPECT_FALSE(reversal.getAuthCodeField());
            EXPECT_FALSE(reversal.getAcquirerReferenceDataField());
            EXPECT_FALSE(reversal.getIssuerScriptResultField());
        }
    }
}

// What counts is that the earlier result exists, not that it is filled: a default-constructed one
// still gives a present time and present texts.
TEST(EftAuthorizationRequest, EarlierResultValuesAreTakenEvenWhenEmpty)
{
    auto payment = fullPayment();
    payment.setReversalRequested(true);
    payment.setAuthorizationResult(std::make_shared<Eft::AuthorizationResult>());
    EftAuthorizationRequest const request(payment);
    EftAuthorizationReversalRequestDetails const reversal = *request.getReversalRequestDetails();
    // The time must be there before it can be asked whether it is not-a-date-time.
    ASSERT_TRUE(reversal.getAuthDateTimeUtcField());
    EXPECT_TRUE(reversal.getAuthDateTimeUtcField()->is_not_a_date_time());
    EXPECT_OPTIONAL_EQ(reversal.getAuthCodeField(), std::string());
    EXPECT_OPTIONAL_EQ(reversal.getAcquirerReferenceDataField(), std::string());
}

// A second call replaces the first value instead of keeping or joining it.
TEST(EftAuthorizationRequest, SettersReplaceAndNeverEmpty)
{
    EftAuthorizationRequest request(fullPayment());
    request.setSendAttempts(2);
    request.setCountryId(1);
    request.setCountryId(2);
    request.setAuthCode("A");
    request.setAuthCode("B");
    // False is a value like another and must not be read as "not set".
    request.setReferred(false);
    // The members are given by position, so a change of their order in DonationDetails changes
    // what is built here.
    request.setDonationDetails(DonationDetails{DonationProviderType::Pennies, "m", "s", true, "f", "l", "h", "p"});
    EXPECT_EQ(request.getSendAttempts(), 2);
    EXPECT_OPTIONAL_EQ(request.getCountryId(), 2);
    EXPECT_OPTIONAL_EQ(request.getAuthCode(), std::string("B"));
    EXPECT_OPTIONAL_EQ(request.getReferred(), false);
    EXPECT_EQ(request.getDonationDetails()->providerType, DonationProviderType::Pennies);
}

// In contrast to the request's own values, those of the reversal details can be taken back by
// passing boost::none.
TEST(EftAuthorizationReversalRequestDetails, OptionalSettersCanClear)
{
    EftAuthorizationReversalRequestDetails details;
    EXPECT_EQ(details, EftAuthorizationReversalRequestDetails());
    EXPECT_FALSE(details.getStanField());
    // Zero counts as set; only boost::none two lines on empties the field.
    details.setStanField(0);
    EXPECT_OPTIONAL_EQ(details.getStanField(), 0);
    details.setStanField(boost::none);
    EXPECT_FALSE(details.getStanField());
    // A default ptime is not-a-date-time, yet the field holding it is present.
    details.setAuthDateTimeUtcField(boost::posix_time::ptime());
    ASSERT_TRUE(details.getAuthDateTimeUtcField());
    EXPECT_TRUE(details.getAuthDateTimeUtcField()->is_not_a_date_time());
    // The copy is equal although it holds not-a-date-time, which Boost, unlike a floating-point
    // NaN, treats as equal to itself.
    EftAuthorizationReversalRequestDetails const copy(details);
    EXPECT_EQ(copy, details);
}

// --- getLoggableCopy -------------------------------------------------------------------

void expectSameFields(EftAuthorizationRequest const& a, EftAuthorizationRequest const& b)
{
    // Card, token and authentication details are left out of this comparison because the loggable
    // copy may change them. A field added to the request has to be added here too, or a copy that
    // drops it goes unnoticed.
    EXPECT_EQ(a.getSendAttempts(), b.getSendAttempts());
    EXPECT_OPTIONAL_EQ(a.getPaymentChannelDetails(), b.getPaymentChannelDetails());
    EXPECT_OPTIONAL_EQ(a.getAmounts(), b.getAmounts());
    EXPECT_OPTIONAL_EQ(a.getMerchantDepartmentId(), b.getMerchantDepartmentId());
    EXPECT_EQ(a.getTransactionDateTimeUtc(), b.getTransactionDateTimeUtc());
    EXPECT_OPTIONAL_EQ(a.getAuthorizationEntity(), b.getAuthorizationEntity());
    EXPECT_OPTIONAL_EQ(a.getReasonOnlineCode(), b.getReasonOnlineCode());
    EXPECT_OPTIONAL_EQ(a.getAuthCode(), b.getAuthCode());
    EXPECT_OPTIONAL_EQ(a.getCaptureMode(), b.getCaptureMode());
    EXPECT_OPTIONAL_EQ(a.getCardholderDetails(), b.getCardholderDetails());
    EXPECT_OPTIONAL_EQ(a.getCardholderEngagementMethod(), b.getCardholderEngagementMethod());
    EXPECT_OPTIONAL_EQ(a.getCvm(), b.getCvm());
    EXPECT_OPTIONAL_EQ(a.getCountryId(), b.getCountryId());
    EXPECT_OPTIONAL_EQ(a.getTranscationId(), b.getTranscationId());
    EXPECT_OPTIONAL_EQ(a.getPaymentId(), b.getPaymentId());
    EXPECT_OPTIONAL_EQ(a.getReferred(), b.getReferred());
    EXPECT_OPTIONAL_EQ(a.getAuthType(), b.getAuthType());
    EXPECT_OPTIONAL_EQ(a.getSchemeReferenceData(), b.getSchemeReferenceData());
    EXPECT_OPTIONAL_EQ(a.getRejectionReason(), b.getRejectionReason());
    EXPECT_OPTIONAL_EQ(a.getDonationDetails(), b.getDonationDetails());
    EXPECT_OPTIONAL_EQ(a.getDynamicCurrencyConversionDetails(), b.getDynamicCurrencyConversionDetails());
    EXPECT_OPTIONAL_EQ(a.getEmvDetails(), b.getEmvDetails());
    EXPECT_OPTIONAL_EQ(a.getContactlessDetails(), b.getContactlessDetails());
    EXPECT_OPTIONAL_EQ(a.getReversalRequestDetails(), b.getReversalRequestDetails());
    EXPECT_OPTIONAL_EQ(a.getMerchantReference(), b.getMerchantReference());
}

// The secrets are replaced by a text that gives the field's name and former length, while the
// other fields and the source stay as they were.
TEST(EftAuthorizationRequestLoggableCopy, MasksCardDataAndToken)
{
    auto payment = fullPayment();
    // Fills the reversal group, so that the comparison covers it with real contents and not as two
    // absent values.
    payment.setReversalRequested(true);
    EftAuthorizationRequest request(payment);
    // Set by hand, since a request built from this payment takes card data but no token, and both
    // are wanted here at once.
    request.setTokenDetails(EftAuthorizationTokenDetails{"TOKEN-XYZ-0001"});
    EftAuthorizationRequest const copy = request.getLoggableCopy();

    expectSameFields(copy, request);
    EftAuthorizationCardDetails const card = *copy.getCardDetails();
    // The length is that of the replaced text: 17 letters and 16 hexadecimal characters give 33.
    EXPECT_EQ(card.encryptedCardData, "*** EncryptedCardData Removed (Length 33) ***");
    EXPECT_EQ(card.encryptionKeyId, "*** EncryptionKeyId Removed (Length 8) ***");
    EXPECT_EQ(card.iv, "*** IV Removed (Length 12) ***");
    EXPECT_EQ(copy.getTokenDetails()->merchantTokenId, "*** MerchantTokenId Removed (Length 14) ***");
    // The other card fields and the original are untouched.
    EXPECT_EQ(card.issueNumber, "03");
    EXPECT_EQ(card.cardSchemeId, 11);
    EXPECT_EQ(request.getCardDetails()->encryptedCardData, "ENCRYPTEDCARDDATA0123456789ABCDEF");
    EXPECT_EQ(request.getTokenDetails()->merchantTokenId, "TOKEN-XYZ-0001");
}

// An empty secret has nothing to hide and stays empty, instead of becoming a mask with length 0.
TEST(EftAuthorizationRequestLoggableCopy, EmptySecretsStayEmpty)
{
    auto payment = fullPayment();
    payment.getCardDetails()->setEncryptionKeyInitializationVector("");
    EftAuthorizationRequest request(payment);
    request.setTokenDetails(EftAuthorizationTokenDetails{""});
    EftAuthorizationRequest const copy = request.getLoggableCopy();
    EXPECT_EQ(copy.getCardDetails()->iv, "");
    // Masking is decided field by field: the empty vector beside it does not keep the key id from
    // being masked.
    EXPECT_EQ(copy.getCardDetails()->encryptionKeyId, "*** EncryptionKeyId Removed (Length 8) ***");
    EXPECT_EQ(copy.getTokenDetails()->merchantTokenId, "");
}

// With no card or token there is nothing to mask, and the copy must not create either group.
TEST(EftAuthorizationRequestLoggableCopy, WithoutCardOrTokenEqualsTheRequest)
{
    auto payment = fullPayment(CaptureModeType::AccountOnFile);
    payment.setTokenDetails(nullptr);
    EftAuthorizationRequest const request(payment);
    // Confirms the starting point; if card data were present, the test would not exercise the case
    // it is about.
    ASSERT_FALSE(request.getCardDetails());
    EftAuthorizationRequest const copy = request.getLoggableCopy();
    expectSameFields(copy, request);
    EXPECT_FALSE(copy.getCardDetails());
    EXPECT_FALSE(copy.getTokenDetails());
}

// The signature is masked as the card secrets are, while the key id next to it stays readable.
TEST(EftAuthorizationRequestLoggableCopy, NeverCarriesTheSignature)
{
    EftAuthorizationRequest request(fullPayment());
    AuthenticationDetails details;
    details.merchantSignatureKeyId = 12;
    details.requestType = request.getType();
    details.signature = "c2lnbmF0dXJlLWJ5dGVzLWhlcmU=";
    request.setAuthenticationDetails(details);
    // The details are copied out by value, so they outlive the temporary request that
    // getLoggableCopy returns.
    auto const copied = request.getLoggableCopy().getAuthenticationDetails();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->signature, "*** Signature Removed (Length 28) ***");
    EXPECT_EQ(copied->merchantSignatureKeyId, 12);
    // Masking works on the copy, so the request still holds its real signature afterwards.
    EXPECT_EQ(request.getAuthenticationDetails()->signature, "c2lnbmF0dXJlLWJ5dGVzLWhlcmU=");
}

} // namespace
