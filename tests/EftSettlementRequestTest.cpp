/*
 * Checks what an EftSettlementRequest takes from a host payment, how it behaves when the host
 * lacks data or throws, and what its loggable copy hides. A table drives the first part: each row
 * changes settlementPayment(), the request is built while a trace-level sink listens, and the
 * row's own check looks at both. The helpers capturedAs and outcome produce those checks, one for
 * the card data and one for the settlement outcome. The single tests after the table cover copied
 * values, currency conversion, repeated use of setSettlementAmounts and masking.
 */
#include "EftSettlementRequestTestPayments.h"

#include <EftSettlementRequest.h>

#include <CapturingLogSink.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace ServerClient;
using namespace EftSettlementRequestTestPayments;
using Payments::AuthorizationType;
using Payments::CaptureModeType;
using Payments::PaymentStatus;

// Host code may initialise a request straight from the payment.
static_assert(std::is_convertible_v<Eft::Payment const&, EftSettlementRequest>);

namespace
{

// A payment as the host may hand it over: each case changes the settlement payment and names
// what the request must then hold.
struct PaymentCase
{
    // Names the row in failure output through PrintTo; it is not part of the test's name, which is
    // numbered by position.
    char const* name;
    // Changes the payment before the request is built. An empty body leaves the settlement payment
    // as it is.
    std::function<void(Eft::Payment&)> prepare;
    // Receives the sink as well as the request, because some results show only in the log.
    std::function<void(EftSettlementRequest const&, CapturingLogSink const&)> expect;
};

// Lets GoogleTest print the row's name, where it would otherwise dump the bytes of the struct with
// its two function objects.
void PrintTo(PaymentCase const& c, std::ostream* os) { *os << c.name; }

// Carries a row to the TEST_P below and has no set-up of its own.
class EftSettlementRequestFromPayment : public ::testing::TestWithParam<PaymentCase>
{
};

// Rows change only what they name, so the rest is as settlementPayment() gives it: chip capture
// (mode 1), ready for settlement, with an online result.
TEST_P(EftSettlementRequestFromPayment, HoldsWhatThePaymentCalls)
{
    // Has to exist before the request, since the constructor writes the lines that the checks look
    // for.
    CapturingLogSink sink(LOG_TRACE);
    Eft::Payment payment = settlementPayment();
    // The request reads the payment while it is constructed, so the changes have to be made first.
    GetParam().prepare(payment);
    EftSettlementRequest const request(payment);
    GetParam().expect(request, sink);
}

// Takes an int so that rows can pass 0 and 9, which the request reports as invalid.
void captureMode(Eft::Payment& payment, int mode) { payment.setCaptureMode(static_cast<CaptureModeType>(mode)); }

// Which card data the request took, in the order contactless, card, token, EMV.
::testing::AssertionResult takes(EftSettlementRequest const& r, bool contactless, bool card, bool token, bool emv)
{
    // Gathers the four presences, so that one comparison judges the whole combination and one
    // message shows it.
    std::vector<bool> const actual{r.getContactlessDetails().has_value(), r.getCardDetails().has_value(),
                                   r.getTokenDetails().has_value(), r.getEmvDetails().has_value()};
    if (actual == std::vector<bool>{contactless, card, token, emv})
        return ::testing::AssertionSuccess();
    // Reports what the request holds as 0 or 1 for each group; the expected combination is found
    // in the row.
    return ::testing::AssertionFailure() << "contactless " << actual[0] << ", card " << actual[1] << ", token "
                                         << actual[2] << ", emv " << actual[3];
}

// Builds the check for a row about card data: which groups are present, the mode kept as given,
// and a warning exactly when the mode lies outside 1 to 7.
std::function<void(EftSettlementRequest const&, CapturingLogSink const&)>
capturedAs(int mode, bool contactless, bool card, bool token, bool emv)
{
    // Captures by copy, because the check is stored in the table and runs long after this function
    // has returned; references to the parameters would dangle.
    return [=](EftSettlementRequest const& r, CapturingLogSink const& sink) {
        EXPECT_TRUE(takes(r, contactless, card, token, emv));
        // ASSERT_TRUE returns from the lambda, which is possible because the lambda returns
        // nothing. It guards the dereference that follows.
        ASSERT_TRUE(r.getCaptureMode());
        EXPECT_EQ(static_cast<int>(*r.getCaptureMode()), mode);
        bool const known = mode >= 1 && mode <= 7;
        std::string const invalid = "EftSettlementRequest( ) : invalid captureMode = " + std::to_string(mode);
        // A known mode must leave no such line and an unknown one exactly one, so a repeated
        // warning fails too.
        EXPECT_EQ(sink.count(invalid), known ? 0u : 1u) << sink.joined();
        if (!known)
        {
            EXPECT_TRUE(sink.contains(invalid, LOG_WARNING));
        }
        if (contactless)
        {
            // Parentheses surround the braced value because the macro would otherwise take its
            // comma as an argument separator.
            EXPECT_EQ(*r.getContactlessDetails(), (ContactlessDetails{"FFI-1", "DISC-1"}));
        }
        if (token)
        {
            EXPECT_EQ(r.getTokenDetails()->merchantTokenId, "TOKEN-XYZ-0001");
        }
    };
}

// Settle, auth code, entity, referred and payment id, as the status, the authorization type,
// the voice referral and the online result give them.
struct Outcome
{
    // Either true or none in the table: a payment that is not to be settled leaves the field
    // absent and does not set it to false.
    boost::optional<bool> settle;
    // A voice referral takes precedence: authorized, it gives VOICE7; declined, it gives none,
    // even when the online result holds AUTH42.
    boost::optional<std::string> authCode;
    // The issuer whenever there is an online result, the acceptor when only a voice authorization
    // exists, and none when there is neither.
    boost::optional<Eft::AuthorizationEntityType> entity;
    // True as soon as a voice referral result exists, also a declined one; none without it, and
    // not false.
    boost::optional<bool> referred;
    // Not optional, since each row expects an identifier: that of the online result, eft-pay-9, or
    // else the payment's own, pay-1.
    std::string paymentId;
};

// Builds the check for a row about the settlement outcome. It compares the five values at once, as
// one change to the payment can move several of them.
std::function<void(EftSettlementRequest const&, CapturingLogSink const&)> outcome(Outcome const& expected)
{
    // The copy of the expected values is what keeps them alive; the Outcome written in the table
    // row is a temporary.
    return [=](EftSettlementRequest const& r, CapturingLogSink const& sink) {
        EXPECT_OPTIONAL_EQ(r.getSettle(), expected.settle);
        // The trace line must appear exactly when the field was set, so a line without a value
        // fails as well.
        EXPECT_EQ(sink.contains("Settle set: true", LOG_TRACE), expected.settle.has_value()) << sink.joined();
        EXPECT_OPTIONAL_EQ(r.getAuthCode(), expected.authCode);
        EXPECT_OPTIONAL_EQ(r.getAuthorizationEntity(), expected.entity);
        EXPECT_OPTIONAL_EQ(r.getReferred(), expected.referred);
        EXPECT_OPTIONAL_EQ(r.getPaymentId(), expected.paymentId);
    };
}

// Leaves the payment as if no online authorization had taken place; two voice rows build on it.
void withoutOnlineResult(Eft::Payment& payment) { payment.setAuthorizationResult(nullptr); }

// Short names that keep the table rows readable; they have to be defined ahead of the table that
// uses them.
auto const acceptor = Eft::AuthorizationEntityType::CardAcceptor;
auto const issuer = Eft::AuthorizationEntityType::CardIssuer;

// The rows go from the capture modes through missing or empty records to the settlement outcome
// and the reversal. GoogleTest numbers them by position, so a row inserted in the middle shifts
// the test names after it.
INSTANTIATE_TEST_SUITE_P(
    Payments, EftSettlementRequestFromPayment,
    ::testing::Values(
        PaymentCase{"Chip", [](Eft::Payment& p) { captureMode(p, 1); }, capturedAs(1, false, true, false, true)},
        PaymentCase{"Fallback", [](Eft::Payment& p) { captureMode(p, 2); }, capturedAs(2, false, true, false, false)},
        PaymentCase{"Swipe", [](Eft::Payment& p) { captureMode(p, 3); }, capturedAs(3, false, true, false, false)},
        PaymentCase{"Keyed", [](Eft::Payment& p) { captureMode(p, 4); }, capturedAs(4, false, true, false, false)},
        PaymentCase{"ContactlessChip", [](Eft::Payment& p) { captureMode(p, 5); }, capturedAs(5, true, true, false, true)},
        PaymentCase{"ContactlessStripe", [](Eft::Payment& p) { captureMode(p, 6); },
                    capturedAs(6, true, true, false, false)},
        PaymentCase{"AccountOnFile", [](Eft::Payment& p) { captureMode(p, 7); }, capturedAs(7, false, false, true, false)},
        PaymentCase{"ModeNotSet", [](Eft::Payment& p) { captureMode(p, 0); }, capturedAs(0, false, true, false, false)},
        PaymentCase{"UnknownMode", [](Eft::Payment& p) { captureMode(p, 9); }, capturedAs(9, false, true, false, false)},
        PaymentCase{"AccountOnFileWithoutToken",
                    [](Eft::Payment& p) {
                        // Mode 7 looks for a token only: with the token gone the request holds no
                        // payment data, although the payment still has its card.
                        captureMode(p, 7);
                        p.setTokenDetails(nullptr);
                    },
                    capturedAs(7, false, false, false, false)},
        PaymentCase{"ChipWithoutChipCardRecord",
                    [](Eft::Payment& p) { p.getCardDetails()->setIntegratedCircuitCardDetails(nullptr); },
                    capturedAs(1, false, true, false, false)},
        PaymentCase{"ChipWithoutEmvRecord", [](Eft::Payment& p) { p.setEmvDetails(nullptr); },
                    capturedAs(1, false, true, false, false)},
        PaymentCase{"ContactlessWithoutCard",
                    [](Eft::Payment& p) {
                        // The contactless texts come from the card record, so without it that
                        // group is absent along with the card and chip data.
                        captureMode(p, 5);
                        p.setCardDetails(nullptr);
                    },
                    capturedAs(5, false, false, false, false)},
        PaymentCase{"ContactlessWithEmptyTexts",
                    [](Eft::Payment& p) {
                        // Emptied texts still give a contactless group with two empty members;
                        // presence depends on the card record and not on its contents.
                        captureMode(p, 6);
                        p.getCardDetails()->setContactlessFormFactorIndicator("");
                        p.getCardDetails()->setContactlessDiscretionaryData("");
                    },
                    [](EftSettlementRequest const& r, CapturingLogSink const&) {
                        // The group must exist before its contents are compared, and failing here
                        // leaves just this check.
                        ASSERT_TRUE(r.getContactlessDetails());
                        EXPECT_EQ(*r.getContactlessDetails(), (ContactlessDetails{"", ""}));
                    }},
        PaymentCase{"ReadyForSettlementSale", [](Eft::Payment& p) { p.setAuthorizationType(AuthorizationType::Sale); },
                    outcome({true, std::string("AUTH42"), issuer, boost::none, "eft-pay-9"})},
        PaymentCase{"ReadyForSettlementAccountVerification",
                    [](Eft::Payment& p) { p.setAuthorizationType(AuthorizationType::AccountVerification); },
                    outcome({boost::none, std::string("AUTH42"), issuer, boost::none, "eft-pay-9"})},
        PaymentCase{"NotReadyForSettlement", [](Eft::Payment& p) { p.setStatus(PaymentStatus::NotSet); },
                    outcome({boost::none, std::string("AUTH42"), issuer, boost::none, "eft-pay-9"})},
        PaymentCase{"OtherStatus", [](Eft::Payment& p) { p.setStatus(static_cast<PaymentStatus>(2)); },
                    outcome({boost::none, std::string("AUTH42"), issuer, boost::none, "eft-pay-9"})},
        PaymentCase{"NeverAuthorized", withoutOnlineResult,
                    outcome({true, boost::none, boost::none, boost::none, "pay-1"})},
        PaymentCase{"VoiceAuthorizedOnly",
                    [](Eft::Payment& p) {
                        // With the online result gone, the voice referral is the one source: its
                        // code is used, the acceptor is named as the authorizing side, and the
                        // identifier falls back to the payment's.
                        withoutOnlineResult(p);
                        p.setVoiceReferralResult(voiceReferral(true));
                    },
                    outcome({true, std::string("VOICE7"), acceptor, true, "pay-1"})},
        PaymentCase{"VoiceAuthorizedAfterOnlineReferral",
                    [](Eft::Payment& p) { p.setVoiceReferralResult(voiceReferral(true)); },
                    outcome({true, std::string("VOICE7"), issuer, true, "eft-pay-9"})},
        PaymentCase{"VoiceDeclinedAfterOnlineReferral",
                    [](Eft::Payment& p) { p.setVoiceReferralResult(voiceReferral(false)); },
                    outcome({true, boost::none, issuer, true, "eft-pay-9"})},
        PaymentCase{"VoiceDeclinedOnly",
                    [](Eft::Payment& p) {
                        // A declined referral alone leaves its mark in the referred flag, but
                        // gives neither a code nor an authorizing side. Settle stays true, as it
                        // follows the payment's status and authorization type.
                        withoutOnlineResult(p);
                        p.setVoiceReferralResult(voiceReferral(false));
                    },
                    outcome({true, boost::none, boost::none, true, "pay-1"})},
        PaymentCase{"ReversalRequested", [](Eft::Payment& p) { p.setReversalRequested(true); },
                    [](EftSettlementRequest const& r, CapturingLogSink const&) {
                        // The flag alone is enough to create the group; no reversal details are
                        // supplied.
                        EXPECT_TRUE(r.getReversalRequestDetails());
                    }},
        PaymentCase{"NoReversal", [](Eft::Payment&) {},
                    [](EftSettlementRequest const& r, CapturingLogSink const&) {
                        EXPECT_FALSE(r.getReversalRequestDetails());
                    }}));

// Follows the values from both sources, the payment itself and its online result, into the
// request.
TEST(EftSettlementRequest, CopiesThePaymentAndItsOnlineResult)
{
    Eft::Payment payment = settlementPayment();
    // Set here so that the rejection reason is checked with something other than its default.
    payment.setRejectReason(Payments::RejectReasonType::DeclinedByCard);
    EftSettlementRequest const request(payment);

    // These three do not come from the payment and start at zero or absent.
    EXPECT_EQ(request.getSendAttempts(), 0);
    EXPECT_FALSE(request.getRequestId());
    EXPECT_FALSE(request.getAuthenticationDetails());
    // This value and the four that follow belong to the online result, so a payment without one
    // leaves them absent.
    EXPECT_OPTIONAL_EQ(request.getResponseCode(), std::string("00"));
    EXPECT_OPTIONAL_EQ(request.getSchemeReferenceData(), std::string("SRD-1"));
    EXPECT_OPTIONAL_EQ(request.getAvsHouseNumberResult(), Eft::AddressVerificationSystemResultType::Matched);
    EXPECT_OPTIONAL_EQ(request.getAvsPostcodeResult(), Eft::AddressVerificationSystemResultType::PartialMatch);
    EXPECT_OPTIONAL_EQ(request.getCardSecurityCodeResult(), Eft::CardSecurityCodeResultType::NotMatched);
    EXPECT_OPTIONAL_EQ(request.getAuthType(), AuthorizationType::SaleWithCashback);
    EXPECT_OPTIONAL_EQ(request.getMerchantReference(), std::string("merchant-ref-1"));
    EXPECT_OPTIONAL_EQ(request.getCardholderEngagementMethod(), Payments::CardholderEngagementMethodType::MailOrder);
    EXPECT_OPTIONAL_EQ(request.getCvm(), Payments::CardholderVerificationMethodType::EncipherPinOnline);
    EXPECT_OPTIONAL_EQ(request.getCountryId(), 826);
    EXPECT_OPTIONAL_EQ(request.getMerchantDepartmentId(), 17);
    EXPECT_OPTIONAL_EQ(request.getTranscationId(), transactionUuid());
    EXPECT_OPTIONAL_EQ(request.getTransactionDateTimeUtc(), transactionTime());
    EXPECT_OPTIONAL_EQ(request.getReasonOnlineCode(), std::string("1508"));
    EXPECT_OPTIONAL_EQ(request.getRejectionReason(), Payments::RejectReasonType::DeclinedByCard);
    // Compared as a whole, so a value that slips into a neighbouring member is noticed. The
    // amounts are in major units, such as 123.45.
    EXPECT_OPTIONAL_EQ(request.getAmounts(), (EftSettlementAmounts{826, 123.45, 5.0, 2.5, 1.0, 0.75}));
    EXPECT_OPTIONAL_EQ(request.getPaymentChannelDetails(),
                       (EftSettlementPaymentChannelDetails{5, "CAN-123", *device(), 8, 6, 4711, "TID-77"}));
    // Donations are never taken from the payment.
    EXPECT_FALSE(request.getDonationDetails());
    // The settlement payment carries no conversion, so none is described.
    EXPECT_FALSE(request.getDynamicCurrencyConversionDetails());
}

// The payment has an identifier and nothing else. Its plain values must arrive as present zeros,
// empty texts and NotSet, while the records it lacks must not be replaced by defaults.
TEST(EftSettlementRequest, ZeroAndEmptyHostValuesAreStillPresent)
{
    Eft::Payment const bare("bare-1");
    EftSettlementRequest const request(bare);
    EXPECT_OPTIONAL_EQ(request.getMerchantDepartmentId(), 0);
    // An optional that holds not-a-date-time: the unset host time is passed on and not dropped.
    EXPECT_OPTIONAL_EQ(request.getTransactionDateTimeUtc(), boost::posix_time::ptime());
    EXPECT_OPTIONAL_EQ(request.getReasonOnlineCode(), std::string());
    EXPECT_OPTIONAL_EQ(request.getCaptureMode(), CaptureModeType::NotSet);
    EXPECT_OPTIONAL_EQ(request.getCardholderEngagementMethod(), Payments::CardholderEngagementMethodType::NotSet);
    EXPECT_OPTIONAL_EQ(request.getCvm(), Payments::CardholderVerificationMethodType::NotSet);
    EXPECT_OPTIONAL_EQ(request.getCountryId(), 0);
    EXPECT_OPTIONAL_EQ(request.getTranscationId(), boost::uuids::uuid{});
    EXPECT_OPTIONAL_EQ(request.getPaymentId(), std::string("bare-1"));
    // A new payment counts as a sale, so this default is a real type and not NotSet.
    EXPECT_OPTIONAL_EQ(request.getAuthType(), AuthorizationType::Sale);
    EXPECT_OPTIONAL_EQ(request.getRejectionReason(), Payments::RejectReasonType::NotSet);
    EXPECT_OPTIONAL_EQ(request.getMerchantReference(), std::string());
    // This group is created even for a payment without a device record.
    EXPECT_TRUE(request.getPaymentChannelDetails());
    // Nothing the payment lacks is made up.
    EXPECT_FALSE(request.getAmounts());
    EXPECT_FALSE(request.getCardDetails());
    // The status of a new payment does not ask for settlement, so the field stays absent.
    EXPECT_FALSE(request.getSettle());
    EXPECT_FALSE(request.getReferred());
    EXPECT_FALSE(request.getAuthCode());
    // Result codes need an online result, which this payment does not have.
    EXPECT_FALSE(request.getResponseCode());
    EXPECT_FALSE(request.getAvsPostcodeResult());
}

// Without a payment no value is present, not even the zeros that a bare payment brings. The
// attempt count and the type text do not depend on a payment.
TEST(EftSettlementRequest, DefaultConstructedHoldsNothing)
{
    EftSettlementRequest const request;
    EXPECT_EQ(request.getSendAttempts(), 0);
    EXPECT_FALSE(request.getTranscationId());
    EXPECT_FALSE(request.getTransactionDateTimeUtc());
    EXPECT_FALSE(request.getPaymentChannelDetails());
    EXPECT_FALSE(request.getCaptureMode());
    EXPECT_FALSE(request.getMerchantReference());
    EXPECT_FALSE(request.getReversalRequestDetails());
    EXPECT_FALSE(request.getPaymentId());
    EXPECT_EQ(request.getType(), "SettlementRequest");
}

// A conversion offer with fixed figures, so that the tests differ only in whether it was accepted.
// Fees and amounts are given in minor units.
Eft::DynamicCurrencyConversionDetails conversion(Eft::DynamicCurrencyConversionIndicatorType indicator)
{
    Eft::DynamicCurrencyConversionDetails dcc;
    dcc.setIndicator(indicator);
    dcc.setCommissionFee(150);
    dcc.setMarkupFee(20);
    dcc.setConversionRate(1.1712);
    // 14458 minor units in currency 978, which an accepted offer turns into 144.58.
    dcc.setCardholderCurrencyAmount(amounts(14458, 978));
    return dcc;
}

// After acceptance the two sides change places: the request's amounts become the cardholder's, and
// the merchant's move into the description of the offer.
TEST(EftSettlementRequest, AcceptedConversionSettlesTheCardholdersAmountsAndDescribesTheMerchants)
{
    using Indicator = Eft::DynamicCurrencyConversionIndicatorType;
    // The merchant's 123.45 in currency 826, the rate as given, and the fees scaled from 150 and
    // 20 to 1.5 and 0.2.
    EftSettlementDynamicCurrencyConversionDetails const offer{123.45, 826, 1.1712, 1.5, 0.2, Indicator::DccAccepted};
    Eft::Payment payment = settlementPayment();
    payment.setDynamicCurrencyConversionDetails(
        std::make_shared<Eft::DynamicCurrencyConversionDetails>(conversion(Indicator::DccAccepted)));
    EftSettlementRequest const accepted(payment);
    // The four remaining parts are zero because the cardholder's amounts carry none; the
    // merchant's cashback and similar parts are not mixed in.
    EXPECT_OPTIONAL_EQ(accepted.getAmounts(), (EftSettlementAmounts{978, 144.58, 0.0, 0.0, 0.0, 0.0}));
    EXPECT_OPTIONAL_EQ(accepted.getDynamicCurrencyConversionDetails(), offer);

    // A new record replaces the accepted one; the request built earlier keeps what it took.
    payment.setDynamicCurrencyConversionDetails(
        std::make_shared<Eft::DynamicCurrencyConversionDetails>(conversion(Indicator::DccWasRefused)));
    EftSettlementRequest const refused(payment);
    // A refused offer leaves the merchant's currency in the amounts, but is still described
    // together with its indicator.
    EXPECT_EQ(refused.getAmounts()->currencyId, 826);
    EXPECT_EQ(refused.getDynamicCurrencyConversionDetails()->indicator, Indicator::DccWasRefused);
}

// An accepted offer without a cardholder amount gives no amounts, and the merchant's amounts do
// not stand in. The same request then takes other payments to show that setSettlementAmounts
// starts afresh.
TEST(EftSettlementRequest, MissingAmountsAreLoggedAndLeftOut)
{
    using Indicator = Eft::DynamicCurrencyConversionIndicatorType;
    CapturingLogSink sink(LOG_TRACE);
    Eft::Payment payment = settlementPayment();
    auto dcc = std::make_shared<Eft::DynamicCurrencyConversionDetails>(conversion(Indicator::DccAccepted));
    dcc->setCardholderCurrencyAmount(nullptr);
    payment.setDynamicCurrencyConversionDetails(dcc);
    // Not const, unlike the other tests' requests, because setSettlementAmounts is called on it
    // below.
    EftSettlementRequest request(payment);
    EXPECT_FALSE(request.getAmounts());
    // The offer is still described, as only the cardholder's amount is missing.
    EXPECT_TRUE(request.getDynamicCurrencyConversionDetails());
    EXPECT_TRUE(sink.contains("EftSettlementRequest::setSettlementAmounts : Amount Details is null", LOG_INFO));

    // Called again for another payment, nothing of the first one's survives.
    Eft::Payment plain("plain-1");
    // 700 minor units become 7.0, with the other parts zero.
    plain.setAmountDetails(amounts(700, 978));
    request.setSettlementAmounts(plain);
    EXPECT_OPTIONAL_EQ(request.getAmounts(), (EftSettlementAmounts{978, 7.0, 0.0, 0.0, 0.0, 0.0}));
    // The second payment has no conversion, so the first one's offer has to go along with its
    // amounts.
    EXPECT_FALSE(request.getDynamicCurrencyConversionDetails());
    // A payment without amounts clears those already held; keeping them would settle the previous
    // payment's sum.
    request.setSettlementAmounts(Eft::Payment("none-1"));
    EXPECT_FALSE(request.getAmounts());
}

// A host whose queries fail, as a misconfigured terminal's would.
class FailingCardPayment : public Eft::Payment
{
public:
    // The identifier is all the base needs; the failure comes later, when the request asks for the
    // card.
    FailingCardPayment() : Eft::Payment("failing-1") {}
    // Takes effect through the virtual call, so it is reached only if the request reads the
    // payment by reference and asks for its card details.
    std::shared_ptr<Payments::CardDetails> getCardDetails() const override { throw std::runtime_error("card reader gone"); }
};

// The host's exception must leave the constructor unchanged, so the caller never receives a partly
// filled request.
TEST(EftSettlementRequest, HostFailureEndsTheConstruction)
{
    // The braces matter: with parentheses this statement would declare a function called
    // FailingCardPayment, and nothing would be constructed or thrown.
    EXPECT_THROW(EftSettlementRequest{FailingCardPayment()}, std::runtime_error);
}

// The three kinds of secret are masked in the copy, while neighbouring fields and the source keep
// their values.
TEST(EftSettlementRequestLoggableCopy, MasksCardDataTokenAndSignature)
{
    EftSettlementRequest request(settlementPayment());
    // Added by hand, because a chip payment takes card data and no token, and the test needs both
    // groups at once.
    request.setTokenDetails(EftSettlementTokenDetails{"TOKEN-XYZ-0001"});
    // Given the request's own type text, and set before the copy is made so that there is a
    // signature to mask.
    request.setAuthenticationDetails(signedDetails(request.getType()));
    EftSettlementRequest const copy = request.getLoggableCopy();

    EftSettlementCardDetails const card = *copy.getCardDetails();
    EXPECT_EQ(card.encryptedCardData, "*** EncryptedCardData Removed (Length 33) ***");
    EXPECT_EQ(card.encryptionKeyId, "*** EncryptionKeyId Removed (Length 8) ***");
    EXPECT_EQ(card.encryptionKeyInitializationVector, "*** IV Removed (Length 12) ***");
    EXPECT_EQ(copy.getTokenDetails()->merchantTokenId, "*** MerchantTokenId Removed (Length 14) ***");
    EXPECT_EQ(copy.getAuthenticationDetails()->signature, "*** Signature Removed (Length 12) ***");
    // Everything else, and the request itself, untouched.
    EXPECT_EQ(card.issueNumber, "03");
    EXPECT_EQ(card.cardSchemeId, 11);
    // Only the signature inside the authentication details is masked; the store id beside it
    // remains.
    EXPECT_EQ(copy.getAuthenticationDetails()->merchantStoreId, 3456);
    EXPECT_OPTIONAL_EQ(copy.getEmvDetails(), request.getEmvDetails());
    EXPECT_OPTIONAL_EQ(copy.getAmounts(), request.getAmounts());
    EXPECT_OPTIONAL_EQ(copy.getAuthCode(), request.getAuthCode());
    // The source must still hold the real values once the copy exists.
    EXPECT_EQ(request.getCardDetails()->encryptedCardData, "ENCRYPTEDCARDDATA0123456789ABCDEF");
    EXPECT_EQ(request.getTokenDetails()->merchantTokenId, "TOKEN-XYZ-0001");
    EXPECT_EQ(request.getAuthenticationDetails()->signature, "c2lnbmF0dXJl");
}

// Empty texts pass through unmasked, while filled ones in the same record are still replaced.
TEST(EftSettlementRequestLoggableCopy, EmptySecretsStayEmpty)
{
    Eft::Payment payment = settlementPayment();
    // Changes the card record that the payment holds, before the request copies from it.
    payment.getCardDetails()->setEncryptionKeyId("");
    EftSettlementRequest request(payment);
    request.setTokenDetails(EftSettlementTokenDetails{""});
    EftSettlementRequest const copy = request.getLoggableCopy();
    EXPECT_EQ(copy.getCardDetails()->encryptionKeyId, "");
    EXPECT_EQ(copy.getCardDetails()->encryptedCardData, "*** EncryptedCardData Removed (Length 33) ***");
    EXPECT_EQ(copy.getCardDetails()->encryptionKeyInitializationVector, "*** IV Removed (Length 12) ***");
    EXPECT_EQ(copy.getTokenDetails()->merchantTokenId, "");
    // Authentication details were not set, and the copy must not add an empty group for them.
    EXPECT_FALSE(copy.getAuthenticationDetails());
}

} // namespace
