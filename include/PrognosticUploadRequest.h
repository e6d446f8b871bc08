#pragma once

#include "AuthenticationDetails.h"
#include "PrognosticUploadDetails.h"

#include <memory>
#include <ostream>

namespace ServerClient
{

class PrognosticUploadRequestImpl;

// The prognostic upload's request model, built once per call from the host's details; the
// client numbers each attempt and stores its signed authentication details in it. It holds its
// own copy of the values. Neither copyable nor movable: it lives inside one call.
class PrognosticUploadRequest
{
public:
    // May throw std::bad_alloc. Not explicit: host code may initialise a request straight from
    // the details.
    PrognosticUploadRequest(PrognosticUploadDetails const& details);
    ~PrognosticUploadRequest();
    PrognosticUploadRequest(PrognosticUploadRequest const&) = delete;
    PrognosticUploadRequest& operator=(PrognosticUploadRequest const&) = delete;

    unsigned int getSendAttempt() const;
    void setSendAttempt(unsigned int value);
    int getDeviceId() const;
    AuthenticationDetails getAuthDetails() const;
    void setAuthDetails(AuthenticationDetails const& value);
    PrognosticUploadDetails::Entries getPrognosticEntries() const;

private:
    friend std::ostream& operator<<(std::ostream& out, PrognosticUploadRequest const& request);

    std::unique_ptr<PrognosticUploadRequestImpl> impl;
};

// The request as one line of JSON: {"SendAttempt":...,"DeviceId":...,"AuthenticationDetails":{...},
// "PrognosticEntries":[{"PrognosticId":...,"RecordedDateTime":...,"Value":...},...]}, every value
// written, zeros included, the recording time in milliseconds. The signature is written as its
// length only. May throw std::bad_alloc; std::runtime_error ("rapidjson assertion failure:
// ...") should the JSON writer's preconditions fail; and whatever the host's
// convertPtimeToEpoch throws for the request time.
std::ostream& operator<<(std::ostream& out, PrognosticUploadRequest const& request);

} // namespace ServerClient
