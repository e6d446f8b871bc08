/*
 * Forwards the calls on an upload request to the implementation object it owns. The device id and
 * entries are set from the details at construction, while the attempt number and authentication
 * details can be replaced before each send. Streaming the request writes the implementation's JSON
 * form.
 */
#include "PrognosticUploadRequest.h"

#include "PrognosticUploadRequestImpl.h"

#include <type_traits>

namespace ServerClient
{

// Built and used within one client call: a copy would be a second, unsigned request.
static_assert(
    !std::is_copy_constructible_v<PrognosticUploadRequest> && !std::is_copy_assignable_v<PrognosticUploadRequest>);

PrognosticUploadRequest::PrognosticUploadRequest(PrognosticUploadDetails const& details)
    : impl(std::make_unique<PrognosticUploadRequestImpl>(details))
{
}

// Defaulted here, where PrognosticUploadRequestImpl is complete: a unique_ptr cannot delete a type
// that is only declared.
PrognosticUploadRequest::~PrognosticUploadRequest() = default;

unsigned int PrognosticUploadRequest::getSendAttempt() const { return impl->getSendAttempt(); }
void PrognosticUploadRequest::setSendAttempt(unsigned int const value) { impl->setSendAttempt(value); }
int PrognosticUploadRequest::getDeviceId() const { return impl->getDeviceId(); }
AuthenticationDetails PrognosticUploadRequest::getAuthDetails() const { return impl->getAuthDetails(); }
void PrognosticUploadRequest::setAuthDetails(AuthenticationDetails const& value) { impl->setAuthDetails(value); }
PrognosticUploadDetails::Entries PrognosticUploadRequest::getPrognosticEntries() const
{
    return impl->getPrognosticEntries();
}

std::ostream& operator<<(std::ostream& out, PrognosticUploadRequest const& request)
{
    // Writes nothing when impl is null. The accessors above make no such test and need an impl.
    if (request.impl)
        out << *request.impl;
    return out;
}

} // namespace ServerClient
