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
        wire_ = ServerClient::createGsoapAuthorizationRequest(model, exchange_.context());
        return wire_;
    }

    // Writes the converted request with the proxy's operation; the "answer" is an empty one.
    ::testing::AssertionResult send()
    {
        auto* const wrapper = ServerClientBlob::soap_new__Services__Authorize(exchange_.context());
        wrapper->request = wire_;
        ServerClientBlob::_Services__AuthorizeResponse response;
        std::string const answer = WireTest::dotNetEnvelope("<AuthorizeResponse xmlns=\"" +
                                                            WireTest::namespaceOf(exchange_.context(), "Services") + "\"/>");
        int const code = exchange_.run(answer, [&](ServerClientBlob::ClientProxy& proxy) {
            return proxy.Authorize(nullptr, nullptr, wrapper, response);
        });
        if (code != SOAP_OK)
            return ::testing::AssertionFailure() << "engine error " << code << "\n" << exchange_.sent();
        if (!document_.load_string(exchange_.sent().c_str()))
            return ::testing::AssertionFailure() << "unparsable\n" << exchange_.sent();
        request_ = WireTest::pathByLocalNames(document_, {"Body", "Authorize", "request"});
        if (!request_)
            return ::testing::AssertionFailure() << "no request element\n" << exchange_.sent();
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult convertAndSend(ServerClient::EftAuthorizationRequest const& model)
    {
        if (convert(model) == nullptr)
            return ::testing::AssertionFailure() << "conversion gave no request";
        return send();
    }

    pugi::xml_node request() const { return request_; }
    std::vector<std::string> elements() const { return childNames(request_); }
    // "" when the element is absent.
    std::string element(std::string const& name) const
    {
        pugi::xml_node const child = WireTest::childByLocalName(request_, name);
        if (!child)
            return {};
        pugi::xml_document copy;
        pugi::xml_node holder = copy.append_child("holder");
        holder.append_copy(child);
        return compact(holder);
    }
    std::string const& sent() const { return exchange_.sent(); }
    soap* context() { return exchange_.context(); }
    ServerClientBlob::AuthorizationEntryPointMessagesRequest__EftRequest* wire() const { return wire_; }

private:
    WireTest::StreamExchange exchange_;
    ServerClientBlob::AuthorizationEntryPointMessagesRequest__EftRequest* wire_ = nullptr;
    pugi::xml_document document_;
    pugi::xml_node request_;
};

} // namespace AuthorizationConversionTest
