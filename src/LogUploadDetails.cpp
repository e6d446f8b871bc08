#include "LogUploadDetails.h"

#include <boost/assert/source_location.hpp>
#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace ServerClient
{

LogUploadDetails::LogUploadDetails(int const paymentChannelId, SerializedEntryData const& logEntry)
    : paymentChannelId(paymentChannelId), logEntry(logEntry)
{
    // The throw location is part of what the host logs, so it is stated here rather than taken
    // from the compiler and the build directory.
    if (paymentChannelId <= 0)
        boost::throw_exception(
            std::invalid_argument("paymentChannelId"),
            boost::source_location(
                "../src/LogUploadDetails", __LINE__,
                "ServerClient::LogUploadDetails::LogUploadDetails(int, const SerializedEntryData&)"));
}

} // namespace ServerClient
