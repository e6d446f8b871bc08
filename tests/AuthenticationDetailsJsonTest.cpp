/*
 * Checks the JSON form of authentication details by comparing the complete text, so member names,
 * order and number format are all fixed by the expected strings. A helper serializes the details
 * into a document's allocator and writes them out compactly.
 */
#include "AuthenticationDetailsJson.h"
#include "GroupingLocale.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <string>

using namespace ServerClient;

namespace
{
std::string written(AuthenticationDetails const& details)
{
    // The document owns the allocator behind the value, so it must outlive the writing; the
    // returned string is a copy that needs neither.
    rapidjson::Document document;
    rapidjson::Value const object = serializeAuthenticationDetails(details, document.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    object.Accept(writer);
    return buffer.GetString();
}
} // namespace

TEST(AuthenticationDetailsJson, WritesEveryMemberInOrderWithTheSignatureMasked)
{
    AuthenticationDetails details;
    details.merchantSignatureKeyId = 12345;
    details.requestDateTimeUtc = boost::posix_time::time_from_string("2024-03-05 14:07:09.987654");
    details.requestType = "RemoteLogEntryRequest";
    details.merchantStoreId = -3456;
    details.signature = "oaJcJ5A4aTYiQ913y44G6mpIVvlAJ/w5fNsiaw9vGJA=";

    // While this locale is in force, stream-formatted numbers get separators, so 12345 would show
    // up as 12,345 if the writing depended on it.
    GroupingLocale const grouping;
    std::string const text = written(details);

    EXPECT_EQ(text, "{\"MerchantSignatureKeyId\":12345,\"RequestDateTimeUtc\":1709647629,"
                    "\"RequestType\":\"RemoteLogEntryRequest\",\"MerchantStoreId\":-3456,\"SignatureType\":0,"
                    "\"Signature\":\"*** Signature Removed ( Length 44 ***\"}");
    // The mask gives away the length, 44 characters here, but none of the signature's text.
    EXPECT_EQ(text.find(details.signature), std::string::npos);
}

TEST(AuthenticationDetailsJson, UnstampedDetailsWriteZeroTimeAndAnEmptySignatureLength)
{
    // Default details hold not-a-date-time, which is written as 0 rather than left out or written
    // as null.
    EXPECT_EQ(written(AuthenticationDetails{}),
              "{\"MerchantSignatureKeyId\":0,\"RequestDateTimeUtc\":0,\"RequestType\":\"\",\"MerchantStoreId\":0,"
              "\"SignatureType\":0,\"Signature\":\"*** Signature Removed ( Length 0 ***\"}");
}
