#pragma once

// The authorization conversions seen through the engine: a request model written by the
// client proxy's own Authorize operation, and gateway answers read by it, both exchanged as
// text. The XML is then looked at with pugixml in a compact "Name=text" / "Name{...}" form,
// so that expected fragments read like the message.

#include "WrittenWireRequest.h"

#include "EftAuthorizationRequestConversionFunctions.h"
#include "ServerClientBlobClientProxy.h"

#include <EftAuthorizationRequest.h>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace AuthorizationConversionTest
{

using WireTest::childNames;
using WireTest::compact;

// The Authorize call as WrittenWireRequest needs it.
struct AuthorizeOperation
{
    using Model = ServerClient::EftAuthorizationRequest;
    using Wire = ServerClientBlob::AuthorizationEntryPointMessagesRequest__EftRequest;
    using Answer = ServerClientBlob::_Services__AuthorizeResponse;
    static Wire* convert(Model const& model, soap* context)
    {
        return ServerClient::createGsoapAuthorizationRequest(model, context);
    }
    static constexpr int (ServerClientBlob::ClientProxy::*operation)(ServerClientBlob::_Services__Authorize*,
                                                                     Answer&) = &ServerClientBlob::ClientProxy::Authorize;
    static constexpr char const* operationElement = "Authorize";
    static constexpr char const* answerElement = "AuthorizeResponse";
};

using WrittenRequest = WireTest::WrittenWireRequest<AuthorizeOperation>;

} // namespace AuthorizationConversionTest
