#pragma once

// The settlement conversions seen through the engine: a request model written by the client
// proxy's own Settle operation and looked at in the compact form of the wire test helpers.

#include "WireTestSupport.h"

#include "ConvertToGsoapSettlementRequest.h"
#include "ServerClientBlobClientProxy.h"

#include <EftSettlementRequest.h>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SettlementConversionTest
{

// One Settle call whose request element is looked at after the engine wrote it.
class WrittenSettlement
{
public:
    // The model converted in the exchange's context, or null when the conversion gave none.
    ServerClientBlob::SettlementEntryPoint__SettlementRequest* convert(ServerClient::EftSettlementRequest const& model)
    {
        wire_ = ServerClient::createGsoapSettlementRequest(model, written_.context());
        return wire_;
    }

    // Writes the converted request with the proxy's operation; the "answer" is an empty one.
    ::testing::AssertionResult send()
    {
        auto* const wrapper = ServerClientBlob::soap_new__Services__Settle(written_.context());
        wrapper->request = wire_;
        return written_.send(&ServerClientBlob::ClientProxy::Settle, wrapper, "Settle");
    }

    ::testing::AssertionResult convertAndSend(ServerClient::EftSettlementRequest const& model)
    {
        if (convert(model) == nullptr)
            return ::testing::AssertionFailure() << "conversion gave no request";
        return send();
    }

    pugi::xml_node request() const { return written_.request(); }
    // "" when the element is absent.
    std::string element(std::string const& name) const { return written_.element(name); }
    std::string const& sent() const { return written_.sent(); }
    soap* context() { return written_.context(); }

private:
    WireTest::WrittenOperation written_;
    ServerClientBlob::SettlementEntryPoint__SettlementRequest* wire_ = nullptr;
};

} // namespace SettlementConversionTest
