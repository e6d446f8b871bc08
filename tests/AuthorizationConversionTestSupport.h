#pragma once

// The authorization conversions seen through the engine: a request model written by the
// client proxy's own Authorize operation, and gateway answers read by it, both exchanged as
// text. The XML is then looked at in the compact form of the wire test helpers, so that
// expected fragments read like the message.

#include "WireTestSupport.h"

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

// One Authorize call whose request element is looked at after the engine wrote it.
class WrittenRequest
{
public:
    // The model converted in the exchange's context, or null when the conversion gave none.
    ServerClientBlob::AuthorizationEntryPointMessagesRequest__EftRequest* convert(ServerClient::EftAuthorizationRequest const& model)
    {
        wire_ = ServerClient::createGsoapAuthorizationRequest(model, written_.context());
        return wire_;
    }

    // Writes the converted request with the proxy's operation; the "answer" is an empty one.
    ::testing::AssertionResult send()
    {
        auto* const wrapper = ServerClientBlob::soap_new__Services__Authorize(written_.context());
        wrapper->request = wire_;
        return written_.send(&ServerClientBlob::ClientProxy::Authorize, wrapper, "Authorize");
    }

    ::testing::AssertionResult convertAndSend(ServerClient::EftAuthorizationRequest const& model)
    {
        if (convert(model) == nullptr)
            return ::testing::AssertionFailure() << "conversion gave no request";
        return send();
    }

    pugi::xml_node request() const { return written_.request(); }
    std::vector<std::string> elements() const { return written_.elements(); }
    // "" when the element is absent.
    std::string element(std::string const& name) const { return written_.element(name); }
    std::string const& sent() const { return written_.sent(); }
    soap* context() { return written_.context(); }
    ServerClientBlob::AuthorizationEntryPointMessagesRequest__EftRequest* wire() const { return wire_; }

private:
    WireTest::WrittenOperation written_;
    ServerClientBlob::AuthorizationEntryPointMessagesRequest__EftRequest* wire_ = nullptr;
};

} // namespace AuthorizationConversionTest
