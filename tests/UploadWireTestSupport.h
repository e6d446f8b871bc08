#pragma once

// The upload conversions seen through the engine: a converted Log or Prognostic body written
// by the client proxy's own operation into text, then looked at with pugixml.

#include "AuthorizationConversionTestSupport.h"
#include "WireTestSupport.h"

#include "ServerClientBlobClientProxy.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UploadWireTest
{

class WrittenUpload
{
public:
    soap* context() { return exchange_.context(); }

    // The "request" element of the written body, or an empty node (with a test failure).
    pugi::xml_node log(ServerClientBlob::_Services__Log* body)
    {
        return write(&ServerClientBlob::ClientProxy::Log, body, "Log");
    }
    pugi::xml_node prognostic(ServerClientBlob::_Services__Prognostic* body)
    {
        return write(&ServerClientBlob::ClientProxy::Prognostic, body, "Prognostic");
    }

    std::string const& sent() const { return exchange_.sent(); }

private:
    template <typename Body, typename Answer>
    pugi::xml_node write(int (ServerClientBlob::ClientProxy::*operation)(char const*, char const*, Body*, Answer&),
                         Body* body, std::string const& name)
    {
        Answer answer;
        std::string const reply =
            WireTest::dataContractEnvelope(WireTest::withNamespaces("<" + name + "Response xmlns=\"@S@\"/>", context()));
        int const code = exchange_.run(reply, [&](ServerClientBlob::ClientProxy& proxy) {
            return (proxy.*operation)(nullptr, nullptr, body, answer);
        });
        EXPECT_EQ(code, SOAP_OK) << exchange_.sent();
        EXPECT_TRUE(document_.load_string(exchange_.sent().c_str())) << exchange_.sent();
        pugi::xml_node const request = WireTest::pathByLocalNames(document_, {"Body", name, "request"});
        EXPECT_TRUE(request) << exchange_.sent();
        return request;
    }

    WireTest::StreamExchange exchange_;
    pugi::xml_document document_;
};

// "Name=text,Group{...}" of an element's children, "" for an empty node.
inline std::string compact(pugi::xml_node const& node) { return AuthorizationConversionTest::compact(node); }

inline std::vector<std::string> childNames(pugi::xml_node const& node)
{
    return AuthorizationConversionTest::childNames(node);
}

} // namespace UploadWireTest
