#pragma once

#include <SerializedEntryData.h>

#include <string>

namespace ServerClient
{

// What the host hands to uploadLogEntryData: its payment channel and one serialized log entry.
// The details keep their own copy of the entry, so the host may drop or reuse its record as
// soon as they are built.
class LogUploadDetails
{
public:
    // Throws std::invalid_argument "paymentChannelId" (with Boost's throw location attached)
    // when paymentChannelId is 0 or below; may throw std::bad_alloc.
    LogUploadDetails(int paymentChannelId, SerializedEntryData const& logEntry);

    int getPaymentChannelId() const { return paymentChannelId; }
    SerializedEntryData const& getLogEntry() const { return logEntry; }
    // Kept for the host only: it reaches neither the request, its JSON form nor the wire.
    std::string getReference() const { return reference; }
    void setReference(std::string const& value) { reference = value; }

private:
    int paymentChannelId;
    SerializedEntryData logEntry;
    std::string reference;
};

} // namespace ServerClient
