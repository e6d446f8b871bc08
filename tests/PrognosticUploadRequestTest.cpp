// The prognostic upload's details and request model: the values kept as a copy, and the
// request's JSON form, which unlike the wire leaves nothing out.

#include "GroupingLocale.h"
#include "UploadTestSupport.h"

#include <PrognosticUploadDetails.h>
#include <PrognosticUploadRequest.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using namespace ServerClient;
using prognostics::PrognosticType;
using UploadTest::jsonOf;
using UploadTest::kUnsignedAuthenticationJson;

// Host code may initialise a request straight from the details.
static_assert(std::is_convertible_v<PrognosticUploadDetails const&, PrognosticUploadRequest>);

TEST(PrognosticUploadRequestJson, EntriesInKindOrderWithZerosAndFullSixtyFourBitValues)
{
    // The entries are listed out of order on purpose; the JSON must give them by ascending number.
    // The kind -2 coming first shows that the number is compared and written as signed.
    PrognosticUploadDetails::Entries const entries = {
        {PrognosticType(5), PrognosticValues(1709647629123ULL, 7)},
        {PrognosticType(1), PrognosticValues(0, 9223372036854775808ULL)},
        {PrognosticType(3), PrognosticValues(18446744073709551615ULL, 0)},
        {PrognosticType(0), PrognosticValues(0, 0)},
        {PrognosticType(-2), PrognosticValues(1, 1)},
    };
    // Stays in scope while the JSON is built. Numbers such as 123456 and 1709647629123 must still
    // come out without separators, or the text would no longer be valid JSON.
    GroupingLocale const grouping;
    // The value 9223372036854775808 is one more than a signed 64-bit integer can hold, and
    // 18446744073709551615 is the unsigned maximum. A detour through a signed type or a double
    // would change them. Zeros are written out, not skipped.
    EXPECT_EQ(jsonOf(PrognosticUploadRequest(PrognosticUploadDetails(123456, entries))),
              "{\"SendAttempt\":0,\"DeviceId\":123456," + kUnsignedAuthenticationJson
                  + ",\"PrognosticEntries\":["
                    "{\"PrognosticId\":-2,\"RecordedDateTime\":1,\"Value\":1},"
                    "{\"PrognosticId\":0,\"RecordedDateTime\":0,\"Value\":0},"
                    "{\"PrognosticId\":1,\"RecordedDateTime\":0,\"Value\":9223372036854775808},"
                    "{\"PrognosticId\":3,\"RecordedDateTime\":18446744073709551615,\"Value\":0},"
                    "{\"PrognosticId\":5,\"RecordedDateTime\":1709647629123,\"Value\":7}]}");
}

TEST(PrognosticUploadRequestJson, SignedRequestWithNoValuesEndsWithAnEmptyArray)
{
    // A device id of 0 and an empty set of values are both accepted, and both still appear in the
    // JSON, the latter as an empty array.
    PrognosticUploadRequest request(PrognosticUploadDetails(0, {}));
    request.setSendAttempt(2);
    AuthenticationDetails const auth = UploadTest::signedDetails("PrognosticRequest");
    request.setAuthDetails(auth);
    std::string const text = jsonOf(request);
    EXPECT_EQ(text, "{\"SendAttempt\":2,\"DeviceId\":0," + UploadTest::signedAuthenticationJson("PrognosticRequest")
                        + ",\"PrognosticEntries\":[]}");
    // The JSON form must not carry the signature itself, whatever else it says about the
    // authentication.
    EXPECT_EQ(text.find(auth.signature), std::string::npos);
}

TEST(PrognosticUploadDetails, DetailsAndRequestKeepTheirOwnCopyOfTheValues)
{
    PrognosticUploadDetails::Entries hostValues = {{PrognosticType(1), PrognosticValues(1000, 11)}};
    PrognosticUploadDetails details(9, hostValues);
    details.setReference("host-ref-2");
    // The host's container is emptied and refilled after the details were built. The JSON below
    // must still show kind 1 with 1000 and 11, not kind 2.
    hostValues.clear();
    hostValues.emplace(PrognosticType(2), PrognosticValues(2000, 22));

    PrognosticUploadRequest const request(details);
    std::string const expected =
        "{\"SendAttempt\":0,\"DeviceId\":9," + kUnsignedAuthenticationJson
        + ",\"PrognosticEntries\":[{\"PrognosticId\":1,\"RecordedDateTime\":1000,\"Value\":11}]}";
    EXPECT_EQ(jsonOf(request), expected);
    EXPECT_EQ(details.getReference(), "host-ref-2");
    EXPECT_EQ(request.getDeviceId(), 9);
    ASSERT_EQ(request.getPrognosticEntries().size(), 1u);
    EXPECT_EQ(request.getPrognosticEntries().at(PrognosticType(1)).getValue(), 11u);

    // The reference belongs to the details and is no part of the JSON, so a request built after
    // the change gives the same text.
    details.setReference("changed");
    EXPECT_EQ(jsonOf(PrognosticUploadRequest(details)), expected);
}
