// The prognostic upload request as the service receives it: the host's values, one wire entry
// per kind, with the wire's rule that zeros are left out.

#include "UploadWireTestSupport.h"

#include "GroupingLocale.h"
#include "UploadTestSupport.h"
#include "LogUploadGsoapConversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace ServerClient;
using prognostics::PrognosticType;
using UploadWireTest::compact;
using UploadWireTest::WrittenUpload;

namespace
{

// Checks how prognostic values become the request the service receives. writtenRequest takes a
// device number and a set of entries through details, request and conversion, and returns the
// written element as compact text. Leaving out works in steps: a zero or unconvertible member is
// dropped, then an entry with no members left, then the PrognosticEntries element if no entry
// remains. The last test calls the conversions directly to see that such dropped entries leave no
// objects in the engine.
constexpr std::uint64_t kTwoToThe63 = 9223372036854775808ULL;
// Later than any time the host can represent: its conversion gives not-a-date-time.
constexpr std::uint64_t kUnrepresentableEpoch = 0xFFFFFFFFFFFFFFFFULL;

std::string writtenRequest(int deviceId, PrognosticUploadDetails::Entries const& entries)
{
    PrognosticUploadRequest const request(PrognosticUploadDetails(deviceId, entries));
    WrittenUpload written;
    // The compact text is made while the engine and the written document still exist; the node
    // itself must not leave this function.
    return compact(written.prognostic(createPrognosticUploadGsoapRequest(request, written.context())));
}

struct MapCase
{
    char const* what;
    int deviceId;
    PrognosticUploadDetails::Entries entries;
    std::string wire;
};

} // namespace

TEST(PrognosticUploadRequestConversion, ValuesBecomeWireEntriesInTheOrderOfTheirKind)
{
    std::string const noAuthentication = "AuthenticationDetails{SignatureType=Hmac256},";
    // Values keep their bits but are read as signed: 2 to the 63rd becomes -9223372036854775808,
    // and all bits set become -1. Times are milliseconds cut to whole seconds, so 1709647630999
    // gives 14:07:10. A time of 0 is still written as 1970, unlike a zero kind or value. The kinds
    // go in as 5, 1, 3, 0, 2 and come out ascending.
    std::vector<MapCase> const cases = {
        {"kinds 5, 1 and 3; 64-bit values keep their bits; zero value and kind left out",
         4711,
         {{PrognosticType(5), PrognosticValues(1709647629123ULL, 7)},
          {PrognosticType(1), PrognosticValues(1709647630999ULL, kTwoToThe63)},
          {PrognosticType(3), PrognosticValues(0, 0)},
          {PrognosticType(0), PrognosticValues(1000, 0xFFFFFFFFFFFFFFFFULL)},
          {PrognosticType(2), PrognosticValues(1, 1234567890123ULL)}},
         noAuthentication
             + "DeviceId=4711,PrognosticEntries{"
               "PrognosticEntry{RecordedDateTime=1970-01-01T00:00:01Z,Value=-1},"
               "PrognosticEntry{PrognosticId=1,RecordedDateTime=2024-03-05T14:07:10Z,"
               "Value=-9223372036854775808},"
               "PrognosticEntry{PrognosticId=2,RecordedDateTime=1970-01-01T00:00:00Z,Value=1234567890123},"
               "PrognosticEntry{PrognosticId=3,RecordedDateTime=1970-01-01T00:00:00Z},"
               "PrognosticEntry{PrognosticId=5,RecordedDateTime=2024-03-05T14:07:09Z,Value=7}}"},
        {"an entry with nothing to send is left out",
         1,
         {{PrognosticType(0), PrognosticValues(kUnrepresentableEpoch, 0)},
          {PrognosticType(9), PrognosticValues(kUnrepresentableEpoch, 0)}},
         noAuthentication + "DeviceId=1,PrognosticEntries{PrognosticEntry{PrognosticId=9}}"},
        {"all entries empty: no PrognosticEntries; device 0: no DeviceId",
         0,
         {{PrognosticType(0), PrognosticValues(kUnrepresentableEpoch, 0)}},
         "AuthenticationDetails{SignatureType=Hmac256}"},
        {"no values", -3, {}, noAuthentication + "DeviceId=-3"},
    };
    // Device number 4711 and the long values would show a separator if the conversion or the
    // writing followed this locale.
    GroupingLocale const grouping;
    for (auto const& c : cases)
        EXPECT_EQ(writtenRequest(c.deviceId, c.entries), c.wire) << c.what;
}

TEST(PrognosticUploadRequestConversion, CarriesNoReferenceOrAttempt)
{
    PrognosticUploadDetails details(8, {{PrognosticType(1), PrognosticValues(1000, 1)}});
    // Set before the request is built, so a request that copied the reference would be caught by
    // the search at the end.
    details.setReference("host-ref-2");
    PrognosticUploadRequest request(details);
    request.setSendAttempt(3);
    request.setAuthDetails(UploadTest::signedDetails("PrognosticRequest"));

    WrittenUpload written;
    pugi::xml_node const element = written.prognostic(createPrognosticUploadGsoapRequest(request, written.context()));
    EXPECT_EQ(WireTest::expandedXsiType(element),
              WireTest::expanded(written.context(), "LoggingRemoteStorageMessages:PrognosticRequest"));
    EXPECT_EQ(compact(element), UploadTest::signedAuthenticationWire("PrognosticRequest")
                                    + ",DeviceId=8,PrognosticEntries{PrognosticEntry{PrognosticId=1,"
                                      "RecordedDateTime=1970-01-01T00:00:01Z,Value=1}}");
    EXPECT_EQ(written.sent().find("host-ref-2"), std::string::npos);
}

// Objects created in a gSOAP engine stay there until it is cleaned up. Returning null after
// allocating a list or an entry would therefore pass the null checks but raise the count.
TEST(PrognosticUploadRequestConversion, EmptyEntriesLeaveNothingBehindInTheEngine)
{
    WireTest::StreamExchange exchange;
    // Taken once the exchange is set up, so objects it may hold already don't disturb the
    // comparison.
    std::size_t const before = WireTest::managedObjectCount(exchange.context());
    EXPECT_EQ(createGsoapClone(PrognosticUploadDetails::Entries{}, exchange.context()), nullptr);
    EXPECT_EQ(createGsoapClone(std::make_pair(PrognosticType(0), PrognosticValues(kUnrepresentableEpoch, 0)),
                               exchange.context()),
              nullptr);
    EXPECT_EQ(WireTest::managedObjectCount(exchange.context()), before);
}
