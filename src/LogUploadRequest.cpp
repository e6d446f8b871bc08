/*
 * Forwards the upload request's accessors to a LogUploadRequestImpl allocated by the constructor.
 * Channel and entry come from the details, while the attempt number and authentication details
 * arrive through setters and must be set before the request is converted or printed.
 */
#include "LogUploadRequest.h"

#include "LogUploadRequestImpl.h"

#include <type_traits>

namespace ServerClient
{

// Built and used within one client call: a copy would be a second, unsigned request.
static_assert(!std::is_copy_constructible_v<LogUploadRequest> && !std::is_copy_assignable_v<LogUploadRequest>);

LogUploadRequest::LogUploadRequest(LogUploadDetails const& details)
    : impl(std::make_unique<LogUploadRequestImpl>(details))
{
}

// Defined here because std::unique_ptr can delete the implementation only where its type is
// complete.
LogUploadRequest::~LogUploadRequest() = default;

unsigned int LogUploadRequest::getSendAttempt() const { return impl->getSendAttempt(); }
void LogUploadRequest::setSendAttempt(unsigned int const value) { impl->setSendAttempt(value); }
int LogUploadRequest::getPaymentChannelId() const { return impl->getPaymentChannelId(); }
// Returns a copy: changing it does not affect the request, setAuthDetails does.
AuthenticationDetails LogUploadRequest::getAuthDetails() const { return impl->getAuthDetails(); }
void LogUploadRequest::setAuthDetails(AuthenticationDetails const& value) { impl->setAuthDetails(value); }
SerializedEntryData const& LogUploadRequest::getLogEntry() const { return impl->getLogEntry(); }

// Writes nothing when there is no implementation object.
std::ostream& operator<<(std::ostream& out, LogUploadRequest const& request)
{
    if (request.impl)
        out << *request.impl;
    return out;
}

} // namespace ServerClient
