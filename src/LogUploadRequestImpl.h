/*
 * Holds what one log upload carries and declares its JSON output. Channel and entry are copied
 * from the details and have no setter; attempt number and authentication details are filled in
 * later.
 */
#pragma once

#include "RapidJsonConfig.h"

#include "AuthenticationDetails.h"
#include "LogUploadDetails.h"

#include <SerializedEntryData.h>

#include <rapidjson/document.h>

#include <ostream>

namespace ServerClient
{

// The state behind LogUploadRequest.
class LogUploadRequestImpl
{
public:
    explicit LogUploadRequestImpl(LogUploadDetails const& details);

    unsigned int getSendAttempt() const { return sendAttempt; }
    void setSendAttempt(unsigned int value) { sendAttempt = value; }
    int getPaymentChannelId() const { return paymentChannelId; }
    AuthenticationDetails getAuthDetails() const { return authDetails; }
    void setAuthDetails(AuthenticationDetails const& value) { authDetails = value; }
    // The reference is valid only as long as this object lives.
    SerializedEntryData const& getLogEntry() const { return logEntry; }

private:
    // Stays 0 until setSendAttempt is called; it shows in the JSON form but is not put into the
    // wire message.
    unsigned int sendAttempt = 0;
    int paymentChannelId;
    AuthenticationDetails authDetails;
    // An own copy, so the details may be destroyed once the constructor returns.
    SerializedEntryData logEntry;
};

std::ostream& operator<<(std::ostream& out, LogUploadRequestImpl const& request);

// {"Created":...,"EntryType":...,"SerializedEntry":...}, every text whole.
rapidjson::Value serializeLogEntry(SerializedEntryData const& entry,
                                   rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator);

} // namespace ServerClient
