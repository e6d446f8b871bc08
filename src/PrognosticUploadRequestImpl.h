/*
 * Holds what one prognostic upload carries and declares how it is written as JSON. The device id
 * and entries come from the details at construction and have no setter. The attempt number and
 * authentication details do have setters, so one object can be updated and streamed again for a
 * further attempt.
 */
#pragma once

#include "RapidJsonConfig.h"

#include "AuthenticationDetails.h"
#include "PrognosticUploadDetails.h"

#include <rapidjson/document.h>

#include <ostream>

namespace ServerClient
{

// The state behind PrognosticUploadRequest.
class PrognosticUploadRequestImpl
{
public:
    explicit PrognosticUploadRequestImpl(PrognosticUploadDetails const& details);

    unsigned int getSendAttempt() const { return sendAttempt; }
    void setSendAttempt(unsigned int value) { sendAttempt = value; }
    int getDeviceId() const { return deviceId; }
    AuthenticationDetails getAuthDetails() const { return authDetails; }
    void setAuthDetails(AuthenticationDetails const& value) { authDetails = value; }
    // Returns a copy of the whole collection, so changes to the result do not reach the request.
    PrognosticUploadDetails::Entries getPrognosticEntries() const { return prognosticEntries; }

private:
    // A friend, so that it reads the members in place without the copies the getters make.
    friend std::ostream& operator<<(std::ostream& out, PrognosticUploadRequestImpl const& request);

    // Stays 0 until setSendAttempt is called.
    unsigned int sendAttempt = 0;
    int deviceId;
    AuthenticationDetails authDetails;
    PrognosticUploadDetails::Entries prognosticEntries;
};

std::ostream& operator<<(std::ostream& out, PrognosticUploadRequestImpl const& request);

// {"PrognosticId":...,"RecordedDateTime":...,"Value":...}: the kind's number, the recording
// time in milliseconds and the value, zeros included.
rapidjson::Value serializePrognosticEntry(PrognosticUploadDetails::Entries::value_type const& entry,
                                          rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator);

} // namespace ServerClient
