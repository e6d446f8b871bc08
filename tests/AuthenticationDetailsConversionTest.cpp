/*
 * Checks how host authentication details become the engine's wire structure: which members are
 * carried, which are left out as null pointers, and what is logged for an unknown signature type.
 * Each test starts from the same fully filled details, changes only the fields it is about, and
 * converts them with the fixture's own engine context. The wire structures are read while that
 * context is alive, since the fixture tears it down after the test body.
 */
#include "AuthenticationDetailsConversion.h"

#include <CapturingLogSink.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ServerClient;
using ServerClientBlob::MessagingEntryPoint__AuthenticationDetails;

namespace
{

class AuthenticationDetailsConversionTest : public ::testing::Test
{
protected:
    AuthenticationDetailsConversionTest() : context(soap_new()) {}
    ~AuthenticationDetailsConversionTest() override
    {
        // The order matters: soap_destroy deletes the C++ objects the context manages, soap_end
        // releases its remaining temporary data, and soap_free ends the context itself, after
        // which neither of the others could be called.
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
    }

    // Every field has a value that counts as set, so a null pointer in a test's result comes from
    // the field that the test changed.
    static AuthenticationDetails signedDetails()
    {
        AuthenticationDetails details;
        details.merchantSignatureKeyId = 12;
        // The fraction is close to a full second on purpose of the check: cutting it off gives
        // 1709647629, whereas rounding would give 1709647630.
        details.requestDateTimeUtc = boost::posix_time::time_from_string("2024-03-05 14:07:09.987654");
        details.requestType = "EftRequest";
        details.merchantStoreId = 3456;
        details.signatureType = SignatureType::Hmac256;
        details.signature = "oaJcJ5A4aTYiQ913y44G6mpIVvlAJ/w5fNsiaw9vGJA=";
        return details;
    }

    soap* const context;
};

TEST_F(AuthenticationDetailsConversionTest, NoDetailsGiveNoElement)
{
    EXPECT_EQ(nullptr, convertToGsoapStructPtr(boost::none, context));
}

TEST_F(AuthenticationDetailsConversionTest, SignedDetailsCarryEveryFieldWithTheTimeInWholeSeconds)
{
    MessagingEntryPoint__AuthenticationDetails const* const wire = convertToGsoapStructPtr(signedDetails(), context);
    ASSERT_NE(nullptr, wire);
    EXPECT_EQ(context, wire->soap);
    ASSERT_NE(nullptr, wire->MerchantSignatureKeyId);
    EXPECT_EQ(12, *wire->MerchantSignatureKeyId);
    ASSERT_NE(nullptr, wire->RequestDateTimeUtc);
    EXPECT_EQ(1709647629, *wire->RequestDateTimeUtc);
    ASSERT_NE(nullptr, wire->RequestType);
    EXPECT_EQ("EftRequest", *wire->RequestType);
    ASSERT_NE(nullptr, wire->MerchantStoreId);
    EXPECT_EQ(3456, *wire->MerchantStoreId);
    ASSERT_NE(nullptr, wire->SignatureType);
    EXPECT_EQ(ServerClientBlob::MessagingEntryPoint__SignatureType__Hmac256, *wire->SignatureType);
    ASSERT_NE(nullptr, wire->Signature);
    EXPECT_EQ("oaJcJ5A4aTYiQ913y44G6mpIVvlAJ/w5fNsiaw9vGJA=", *wire->Signature);
}

TEST_F(AuthenticationDetailsConversionTest, UnsetFieldsAreLeftOutAndWideKeyIdsKeepTheirLow16Bits)
{
    AuthenticationDetails details = signedDetails();
    details.merchantSignatureKeyId = 0;
    details.merchantStoreId = 0;
    details.requestType.clear();
    details.signature.clear();
    // A default-constructed ptime is not-a-date-time, which counts as unset, just as 0 does for
    // the two ids and empty does for the texts.
    details.requestDateTimeUtc = boost::posix_time::ptime();
    MessagingEntryPoint__AuthenticationDetails const* wire = convertToGsoapStructPtr(details, context);
    ASSERT_NE(nullptr, wire);
    EXPECT_EQ(nullptr, wire->MerchantSignatureKeyId);
    EXPECT_EQ(nullptr, wire->RequestDateTimeUtc);
    EXPECT_EQ(nullptr, wire->RequestType);
    EXPECT_EQ(nullptr, wire->MerchantStoreId);
    EXPECT_EQ(nullptr, wire->Signature);
    // The signature type was not cleared, so it shows that leaving out the other members does not
    // drop the whole structure.
    EXPECT_NE(nullptr, wire->SignatureType);

    // 70000 does not fit in 16 bits; 70000 - 65536 = 4464 is what remains.
    details.merchantSignatureKeyId = 70000;
    // Zero seconds is a real time and must be sent as 0, unlike an id of 0, which is left out.
    details.requestDateTimeUtc = boost::posix_time::ptime(boost::gregorian::date(1970, 1, 1));
    wire = convertToGsoapStructPtr(details, context);
    ASSERT_NE(nullptr, wire->MerchantSignatureKeyId);
    EXPECT_EQ(4464, *wire->MerchantSignatureKeyId);
    ASSERT_NE(nullptr, wire->RequestDateTimeUtc);
    EXPECT_EQ(0, *wire->RequestDateTimeUtc);
}

TEST_F(AuthenticationDetailsConversionTest, UnknownSignatureTypeIsLeftOutAndLoggedAtLevel3)
{
    std::string const line = "convertToGsoapEnumPtr::SignatureType out of range = ";
    // One value above and one below the known types, so that both ends of the range check are
    // exercised.
    for (int const value : {1, -4})
    {
        // A new sink for each value keeps the first round's line from satisfying the second
        // round's check.
        CapturingLogSink const log(LOG_WARNING);
        AuthenticationDetails details = signedDetails();
        details.signatureType = static_cast<SignatureType>(value);
        MessagingEntryPoint__AuthenticationDetails const* const wire = convertToGsoapStructPtr(details, context);
        ASSERT_NE(nullptr, wire);
        EXPECT_EQ(nullptr, wire->SignatureType);
        // An unknown type costs only its own element; the signature beside it is still carried.
        EXPECT_NE(nullptr, wire->Signature);
        EXPECT_TRUE(log.contains(line + std::to_string(value), LOG_WARNING)) << log.joined();
    }

    // With the sink set to errors only, the same kind of refusal still gives null but leaves
    // nothing captured, so it is reported no higher than a warning.
    CapturingLogSink const quiet(LOG_ERROR);
    EXPECT_EQ(nullptr, convertToGsoapEnumPtr(static_cast<SignatureType>(2), context));
    EXPECT_TRUE(quiet.lines().empty());
}

} // namespace
