// The log upload's details and request model: the channel check, the entry kept as a copy, and
// the request's JSON form.

#include "GroupingLocale.h"
#include "UploadTestSupport.h"

#include <LogUploadDetails.h>
#include <LogUploadRequest.h>

#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace ServerClient;
using UploadTest::jsonOf;
using UploadTest::kUnsignedAuthenticationJson;

// Host code may initialise a request straight from the details.
static_assert(std::is_convertible_v<LogUploadDetails const&, LogUploadRequest>);

namespace
{

// Checks the log upload's model classes without any wire conversion. Details are built from a
// channel and an entry, a request is built from the details, and the request is then written as
// JSON through jsonOf. Each step has to copy the entry, so the tests change or destroy the source
// and read the copy afterwards. The JSON is compared as exact text, which fixes the member order
// and shows that neither the host's reference nor the signature is in it.
SerializedEntryData sampleEntry()
{
    return SerializedEntryData{"LogEntry", "2024-03-05T14:07:09",
                               "<LogEntry><LogText>card reader timed out</LogText></LogEntry>"};
}

} // namespace

TEST(LogUploadDetails, RefusesAChannelOfZeroOrBelowWithItsThrowLocation)
{
    for (int const channel : {0, -5, INT_MIN})
    {
        try
        {
            LogUploadDetails const details(channel, sampleEntry());
            // Reached only if the constructor didn't throw. An exception of another type isn't
            // caught here and fails the test by itself.
            ADD_FAILURE() << "accepted channel " << channel;
        }
        catch (std::invalid_argument const& error)
        {
            EXPECT_STREQ(error.what(), "paymentChannelId") << channel;
            // Boost's throw support adds boost::exception as a second base of the thrown object,
            // so a cross-cast from the standard type reaches the throw location.
            auto const* const exception = dynamic_cast<boost::exception const*>(&error);
            ASSERT_NE(exception, nullptr) << channel;
            auto const* const function = boost::get_error_info<boost::throw_function>(*exception);
            auto const* const file = boost::get_error_info<boost::throw_file>(*exception);
            auto const* const line = boost::get_error_info<boost::throw_line>(*exception);
            // get_error_info gives null for a detail that wasn't attached, and the three pointers
            // are dereferenced next.
            ASSERT_TRUE(function && file && line) << channel;
            EXPECT_STREQ(*function,
                         "ServerClient::LogUploadDetails::LogUploadDetails(int, const SerializedEntryData&)");
            EXPECT_STREQ(*file, "../src/LogUploadDetails");
            // Only checked to be positive, so edits that move the throw to another line don't
            // break the test.
            EXPECT_GT(*line, 0);
        }
    }
    // The limits of the accepted range: 1 is the lowest valid channel, and there is no upper bound
    // below INT_MAX.
    EXPECT_EQ(LogUploadDetails(1, sampleEntry()).getPaymentChannelId(), 1);
    EXPECT_EQ(LogUploadDetails(INT_MAX, sampleEntry()).getPaymentChannelId(), INT_MAX);
}

TEST(LogUploadDetails, DetailsAndRequestKeepTheirOwnCopyOfTheEntry)
{
    SerializedEntryData hostEntry = sampleEntry();
    // Held by pointer so that the details can be destroyed below while the request lives on.
    auto details = std::make_unique<LogUploadDetails>(7, hostEntry);
    EXPECT_NE(&details->getLogEntry(), &hostEntry);
    // Changes the source after the copy was made; details that only referred to the host's entry
    // would show the new text.
    hostEntry.serializedEntry = "reused by the host";
    hostEntry.created.clear();
    EXPECT_EQ(details->getLogEntry().serializedEntry, sampleEntry().serializedEntry);
    EXPECT_EQ(details->getLogEntry().created, sampleEntry().created);

    LogUploadRequest const request(*details);
    EXPECT_NE(&request.getLogEntry(), &details->getLogEntry());
    // From here on the request must stand on its own, as the details and their entry are gone.
    details.reset();
    EXPECT_EQ(request.getLogEntry().serializedEntry, sampleEntry().serializedEntry);
    EXPECT_EQ(request.getLogEntry().entryType, "LogEntry");

    // A temporary entry: nothing of it is needed once the details are built.
    LogUploadDetails const fromTemporary(3, SerializedEntryData{"StatEntry", "c", std::string(300, 'e')});
    // 300 characters exceed the internal buffer of common std::string implementations, so the text
    // lies on the heap and a mere reference to the temporary would point to freed memory.
    EXPECT_EQ(fromTemporary.getLogEntry().serializedEntry, std::string(300, 'e'));
}

TEST(LogUploadRequestJson, FreshRequestWritesAttemptZeroAndDefaultAuthentication)
{
    LogUploadDetails details(12345, sampleEntry());
    std::string const expected =
        "{\"SendAttempt\":0,\"PaymentChannelId\":12345," + kUnsignedAuthenticationJson
        + ",\"LogEntry\":{\"Created\":\"2024-03-05T14:07:09\",\"EntryType\":\"LogEntry\","
          "\"SerializedEntry\":\"<LogEntry><LogText>card reader timed out</LogText></LogEntry>\"}}";
    // Under this locale a number written with the global settings would show channel 12345 with a
    // separator.
    GroupingLocale const grouping;
    EXPECT_EQ(jsonOf(LogUploadRequest(details)), expected);

    // The host's reference belongs to the details alone.
    details.setReference("host-ref-1");
    EXPECT_EQ(details.getReference(), "host-ref-1");
    EXPECT_EQ(jsonOf(LogUploadRequest(details)), expected);
}

TEST(LogUploadRequestJson, SignedRequestShowsAttemptAndAuthenticationWithoutTheSignature)
{
    LogUploadRequest request(LogUploadDetails(2, sampleEntry()));
    request.setSendAttempt(3);
    // Kept as a separate copy, since its signature is needed for the two comparisons below.
    AuthenticationDetails const auth = UploadTest::signedDetails("RemoteLogEntryRequest");
    request.setAuthDetails(auth);
    EXPECT_EQ(request.getSendAttempt(), 3u);
    EXPECT_EQ(request.getAuthDetails().signature, auth.signature);

    GroupingLocale const grouping;
    std::string const text = jsonOf(request);
    EXPECT_EQ(text,
              "{\"SendAttempt\":3,\"PaymentChannelId\":2,"
                  + UploadTest::signedAuthenticationJson("RemoteLogEntryRequest")
                  + ",\"LogEntry\":{\"Created\":\"2024-03-05T14:07:09\",\"EntryType\":\"LogEntry\",\"SerializedEntry\":"
                    "\"<LogEntry><LogText>card reader timed out</LogText></LogEntry>\"}}");
    // The request still returns the signature through getAuthDetails, but its JSON must not
    // contain it. Searching for it directly also covers the case that the expected text itself had
    // it.
    EXPECT_EQ(text.find(auth.signature), std::string::npos);
}

TEST(LogUploadRequestJson, EntryTextsAreWrittenWholeAndEscapedOnOneLine)
{
    struct EscapeCase
    {
        std::string serialized;
        std::string written;
    };
    // Built by count because a NUL inside a literal would end the text when it is converted to a
    // string. Placed after \x01, it also keeps the e of "end" from being read as a further hex
    // digit.
    std::string const nul(1, '\0');
    std::vector<EscapeCase> const cases = {
        {"", ""},
        {"<LogText a=\"1\">C:\\logs\\n</LogText>", "<LogText a=\\\"1\\\">C:\\\\logs\\\\n</LogText>"},
        {"line one\nline two\r\n\ttabbed\x01" + nul + "end", "line one\\nline two\\r\\n\\ttabbed\\u0001\\u0000end"},
    };
    for (auto const& c : cases)
    {
        std::string const text =
            jsonOf(LogUploadRequest(LogUploadDetails(1, SerializedEntryData{"Log\"Entry", "", c.serialized})));
        // The entry type contains a quote as well, so escaping is checked for more than the
        // serialized text.
        EXPECT_EQ(text, "{\"SendAttempt\":0,\"PaymentChannelId\":1," + kUnsignedAuthenticationJson
                            + ",\"LogEntry\":{\"Created\":\"\",\"EntryType\":\"Log\\\"Entry\",\"SerializedEntry\":\""
                            + c.written + "\"}}");
        // A raw line break would spread one request over several lines.
        EXPECT_EQ(text.find('\n'), std::string::npos);
    }
}
