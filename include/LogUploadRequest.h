#pragma once

#include "AuthenticationDetails.h"
#include "LogUploadDetails.h"

#include <SerializedEntryData.h>

#include <memory>
#include <ostream>

namespace ServerClient
{

class LogUploadRequestImpl;

// The log upload's request model, built once per call from the host's details; the client
// numbers each attempt and stores its signed authentication details in it. It holds its own
// copy of the entry. Neither copyable nor movable: it lives inside one call.
class LogUploadRequest
{
public:
    // May throw std::bad_alloc. Not explicit: host code may initialise a request straight from
    // the details.
    LogUploadRequest(LogUploadDetails const& details);
    ~LogUploadRequest();
    LogUploadRequest(LogUploadRequest const&) = delete;
    LogUploadRequest& operator=(LogUploadRequest const&) = delete;

    unsigned int getSendAttempt() const;
    void setSendAttempt(unsigned int value);
    int getPaymentChannelId() const;
    AuthenticationDetails getAuthDetails() const;
    void setAuthDetails(AuthenticationDetails const& value);
    SerializedEntryData const& getLogEntry() const;

private:
    friend std::ostream& operator<<(std::ostream& out, LogUploadRequest const& request);

    std::unique_ptr<LogUploadRequestImpl> impl;
};

// The request as one line of JSON: {"SendAttempt":...,"PaymentChannelId":...,
// "AuthenticationDetails":{...},"LogEntry":{"Created":...,"EntryType":...,"SerializedEntry":...}}.
// The signature is written as its length only; the entry's texts are written whole. May throw
// std::bad_alloc; std::runtime_error ("rapidjson assertion failure: ...") should the JSON
// writer's preconditions fail; and whatever the host's convertPtimeToEpoch throws for the
// request time.
std::ostream& operator<<(std::ostream& out, LogUploadRequest const& request);

} // namespace ServerClient
