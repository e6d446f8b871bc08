/*
 * Checks the HMAC-SHA256 signature of authentication details against fixed answers, then the
 * authenticator that fills in, stamps and signs those details. The table of cases drives the
 * signature tests, and its first row also serves as the expected result of the authenticator's
 * first attempt. That ties both paths to the same answers: credentials and request type go in at
 * construction, and each stamping adds a time and a signature for it.
 */
#include "GroupingLocale.h"
#include "RequestAuthenticator.h"

#include <AuthenticationDetails.h>
#include <CommonFunctions.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <sstream>

using namespace ServerClient;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

namespace
{
// Expected values were computed outside this code base:
//   printf '%s' TEXT | openssl dgst -sha256 -hmac merchant-secret -binary | base64
struct SignatureCase
{
    int keyId;
    const char* time;
    const char* requestType;
    int storeId;
    // The Base64 text of the 32-byte digest, hence 44 characters with one "=" at the end.
    const char* expected;
};

// The rows cover a time with a fraction, zero and negative ids, a key id above 32767, the start of
// 1970 and an empty request type. An intended change to the signed text needs all the answers
// computed anew.
const SignatureCase kSignatureCases[] = {
    {12, "2024-03-05 14:07:09.123456", "EftRequest", 3456, "oaJcJ5A4aTYiQ913y44G6mpIVvlAJ/w5fNsiaw9vGJA="},
    {0, "2024-03-05 14:07:09", "EftRequest", 0, "HvEDjSjlLyXgQdLeaw2igqIe8cO3Eh2uY22s7qGQ+dQ="},
    {-7, "2024-03-05 14:07:09", "EftRequest", -1, "7qURV3YSj8KnBXIc9Vu+UisD5WPlwoMiew+eiaisPZM="},
    {40000, "1970-01-01 00:00:00", "SettlementRequest", 99999, "x0IhyzHp+FXbglcpAaqE3oNMepxB1g8r7z7lmK3z/2Q="},
    {12, "2024-03-05 14:07:09", "", 3456, "Xzzk8gBwbirgXO44iA0AnGKZVebFp/rPZ9XI9m1ijB4="},
};

// Leaves the signature type and the signature at their defaults; the signature tests pass the
// result on directly or alter it first.
AuthenticationDetails detailsFor(SignatureCase const& c)
{
    AuthenticationDetails details;
    details.merchantSignatureKeyId = c.keyId;
    details.requestDateTimeUtc = time_from_string(c.time);
    details.requestType = c.requestType;
    details.merchantStoreId = c.storeId;
    return details;
}
} // namespace

TEST(AuthenticationSignature, MatchesIndependentlyComputedAnswers)
{
    for (auto const& c : kSignatureCases)
        EXPECT_EQ(generateHmac256Signature(detailsFor(c), "merchant-secret"), c.expected)
            << c.keyId << " " << c.time << " '" << c.requestType << "' " << c.storeId;
}

TEST(AuthenticationSignature, IgnoresHostLocaleWithDigitGrouping)
{
    GroupingLocale grouping;
    std::ostringstream probe;
    probe << 3456;
    // Proves that the locale really affects new streams; otherwise the comparisons below would
    // pass without testing anything.
    ASSERT_EQ(probe.str(), "3,456") << "the test locale should group digits";

    for (auto const& c : kSignatureCases)
        EXPECT_EQ(generateHmac256Signature(detailsFor(c), "merchant-secret"), c.expected) << c.storeId;
}

TEST(AuthenticationSignature, IgnoresSignatureTypeAndPreviousSignature)
{
    AuthenticationDetails details = detailsFor(kSignatureCases[0]);
    // A leftover signature must not enter the signed text, or signing the same details again for a
    // retry would give a different answer.
    details.signature = "stale";
    EXPECT_EQ(generateHmac256Signature(details, "merchant-secret"), kSignatureCases[0].expected);
}

TEST(RequestAuthenticator, FillsFromCredentialsAndSignsEachAttemptForItsOwnTime)
{
    // The store id comes first and the key id second; the checks below would catch the two being
    // swapped.
    MerchantStoreSignature const credentials{3456, 12, "merchant-secret"};
    RequestAuthenticator authenticator(credentials, "EftRequest");

    AuthenticationDetails const& unsigned_ = authenticator.details();
    EXPECT_EQ(unsigned_.merchantSignatureKeyId, 12);
    EXPECT_EQ(unsigned_.merchantStoreId, 3456);
    EXPECT_EQ(unsigned_.requestType, "EftRequest");
    EXPECT_EQ(unsigned_.signatureType, SignatureType::Hmac256);
    // Before the first stamping there is neither a time nor a signature, only what the credentials
    // and the request type supply.
    EXPECT_TRUE(unsigned_.requestDateTimeUtc.is_not_a_date_time());
    EXPECT_TRUE(unsigned_.signature.empty());

    // Kept as a copy, so that the second stamping below cannot change what the first is compared
    // with.
    AuthenticationDetails const first = authenticator.stampAndSign(time_from_string("2024-03-05 14:07:09.123456"));
    EXPECT_EQ(first.signature, kSignatureCases[0].expected);
    EXPECT_EQ(first.requestDateTimeUtc, time_from_string("2024-03-05 14:07:09.123456"));

    // Only the time differs, by one second, so a signature reused from the first attempt would be
    // noticed.
    AuthenticationDetails const second = authenticator.stampAndSign(time_from_string("2024-03-05 14:07:10"));
    EXPECT_NE(second.signature, first.signature);
}

TEST(RequestAuthenticator, StampsTheCurrentUtcTimeToTheMicrosecond)
{
    MerchantStoreSignature const credentials{1, 2, "k"};
    RequestAuthenticator authenticator(credentials, "EftRequest");
    ptime const before = boost::posix_time::microsec_clock::universal_time();
    AuthenticationDetails const& stamped = authenticator.stampAndSign();
    ptime const after = boost::posix_time::microsec_clock::universal_time();

    // Both bounds are inclusive because the clock may give the same microsecond for neighbouring
    // readings.
    EXPECT_LE(before, stamped.requestDateTimeUtc);
    EXPECT_LE(stamped.requestDateTimeUtc, after);
    // The time is not known beforehand, so the signature is recomputed from the returned details;
    // it matches only if the time was stamped before signing.
    EXPECT_EQ(stamped.signature, generateHmac256Signature(stamped, "k"));
}
