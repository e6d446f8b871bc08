#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace loopback
{

// One scripted answer of the loopback gateway. The gateway adds Content-Length (unless the
// headers already carry one) and "Connection: close", then closes the connection.
struct GatewayReply
{
    int status = 200;
    std::string reason;  // empty: the standard phrase for the status
    std::vector<std::pair<std::string, std::string>> headers{{"Content-Type", "text/xml; charset=utf-8"}};
    std::string body;
    // Waited before anything is written. Longer than the client's receive time-out, it is a stall.
    std::chrono::milliseconds delay{0};
    // Write only this many bytes of the serialized reply, then drop the connection without a
    // TLS close_notify: a gateway that dies mid-reply.
    std::optional<std::size_t> closeAfterBytes;

    // HTTP 200 with the given body inside a SOAP 1.1 envelope.
    static GatewayReply soapEnvelope(std::string const& bodyContent);
    // HTTP 500 with a SOAP 1.1 Fault.
    static GatewayReply soapFault(std::string const& faultCode, std::string const& faultString);
    static GatewayReply html(int status, std::string const& page);

    GatewayReply withDelay(std::chrono::milliseconds wait) const;
    GatewayReply closedAfter(std::size_t bytes) const;

    // The bytes the gateway writes, status line to the end of the body.
    std::string serialized() const;
};

std::string const& soap11EnvelopeNamespace();

// Text made safe for element content and double-quoted attribute values.
std::string escapeXml(std::string const& text);

} // namespace loopback
