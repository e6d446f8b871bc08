// The settlement and summary requests carry their times as the platform's time_t: a time it
// cannot hold stops the request instead of going out wrapped.

#include "EftSettlementRequestTestPayments.h"
#include "TimeTestSupport.h"
#include "TransactionSummaryTestRecords.h"

#include <ConvertToGsoapSettlementRequest.h>
#include <TransactionSummaryGsoapConversions.h>

#include <ServerClientBlobClientProxy.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>

using namespace ServerClient;

namespace
{
// The proxy is there only for its soap context, in which the conversions build their objects.
// googletest makes a new fixture for each test, so no test sees the objects of another; the cases
// inside one test share the context until the destructor clears it.
class RequestTimeLimits : public ::testing::Test
{
protected:
    ~RequestTimeLimits() override { proxy.destroy(); }

    // Whether the conversion went through; a refusal must be std::out_of_range.
    bool converts(std::function<void(soap*)> const& conversion)
    {
        // Only the range refusal becomes false. An exception of another type leaves this function
        // and fails the test, so it cannot pass for the expected refusal.
        try
        {
            conversion(proxy.soap);
            return true;
        }
        catch (std::out_of_range const&)
        {
            return false;
        }
    }

    ServerClientBlob::ClientProxy proxy{""};
};

TEST_F(RequestTimeLimits, SettlementTransactionTimeOutsideTheWireIsRefused)
{
    using TimeTest::utc;
    struct Case
    {
        boost::posix_time::ptime time;
        bool converts;
    };
    // The limits are those of a signed 32-bit count of seconds from 1970: 2147483647 is 2038-01-19
    // 03:14:07 and -2147483648 is 1901-12-13 20:45:52. One second further either way converts only
    // where time_t is wider. Infinity is no instant, so it is refused at any width.
    Case const cases[] = {
        {utc(2038, 1, 19, 3, 14, 7), true},
        {utc(2038, 1, 19, 3, 14, 8), !TimeTest::kThirtyTwoBitTime},
        {utc(1901, 12, 13, 20, 45, 52), true},
        {utc(1901, 12, 13, 20, 45, 51), !TimeTest::kThirtyTwoBitTime},
        {boost::posix_time::ptime(boost::posix_time::pos_infin), false},
    };
    for (Case const& c : cases)
    {
        EftSettlementRequest request =
            EftSettlementRequestTestPayments::signedSettlementRequest(EftSettlementRequestTestPayments::settlementPayment());
        request.setTransactionDateTimeUtc(c.time);
        EXPECT_EQ(converts([&](soap* engine) { createGsoapSettlementRequest(request, engine); }), c.converts) << c.time;
    }
}

TEST_F(RequestTimeLimits, SummaryDatesOutsideTheWireAreRefused)
{
    struct Case
    {
        std::uint32_t seconds;
        bool converts;
    };
    // These dates are unsigned seconds, so only the upper limit can be passed. In 32 signed bits
    // 2147483648 would wrap to -2147483648 and 4294967295 to -1.
    Case const cases[] = {{2147483647u, true}, {2147483648u, !TimeTest::kThirtyTwoBitTime}, {4294967295u, !TimeTest::kThirtyTwoBitTime}};
    for (Case const& c : cases)
    {
        for (bool const ofPayment : {false, true})
        {
            // Fresh records on each pass keep the other date at its sample value, so a refusal is
            // due to the one date changed here.
            auto records = TransactionSummaryTestRecords::sampleRecords();
            (ofPayment ? records.payments[0].paymentDate : records.summary.transactionDate) = c.seconds;
            // The request is built from the records after the date is in place, and signed after
            // that.
            TransactionSummaryRequest request = records.request();
            TransactionSummaryTestRecords::signForFirstAttempt(request);
            EXPECT_EQ(converts([&](soap* engine) { createGsoapRequest(request, engine); }), c.converts)
                << c.seconds << (ofPayment ? " payment date" : " transaction date");
        }
    }
}

} // namespace
