#pragma once

#include "RapidJsonConfig.h"

#include "AuthenticationDetails.h"

#include <rapidjson/document.h>

namespace ServerClient
{

// The "AuthenticationDetails" object that every request's JSON form embeds: key id, request
// time (whole seconds since the epoch, 0 before the first stamp), request type, store id,
// signature type and the signature's length. The signature itself is never written: a
// host that logs the form must not log what a replay would need.
rapidjson::Value serializeAuthenticationDetails(AuthenticationDetails const& details,
                                                rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator);

} // namespace ServerClient
