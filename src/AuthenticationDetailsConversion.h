#pragma once

#include "AuthenticationDetails.h"
#include "ServerClientBlobH.h"

#include <boost/optional.hpp>

namespace ServerClient
{

// The request's authentication block in the given engine context; null (no element) for
// an empty optional. Unset fields are left out of the block.
ServerClientBlob::MessagingEntryPoint__AuthenticationDetails* convertToGsoapStructPtr(
    boost::optional<AuthenticationDetails> const& details, soap* context);

// The same block for details the request always carries, read in place.
ServerClientBlob::MessagingEntryPoint__AuthenticationDetails* convertToGsoapStructPtr(AuthenticationDetails const& details,
                                                                                     soap* context);

// Null, and a level-3 log line, for a value the wire enumeration does not have.
ServerClientBlob::MessagingEntryPoint__SignatureType* convertToGsoapEnumPtr(SignatureType const& value, soap* context);

} // namespace ServerClient
