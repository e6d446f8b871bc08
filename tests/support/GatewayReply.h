#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace loopback
{

// Bytes written many times over without ever being held in memory: how a hostile gateway
// sends a gigabyte to a client that should stop reading long before.
struct Flood
{
    std::string unit;
    std::uint64_t count = 0;

    std::uint64_t size() const { return unit.size() * count; }
};

// One scripted answer of the loopback gateway. The body is `body`, then the flood (if any),
// then `bodyTail`. The gateway adds Content-Length (unless the headers already carry one or a
// Transfer-Encoding) and "Connection: close", then closes the connection. A verbatim reply has
// no head of the gateway's own: its body starts with the status line.
struct GatewayReply
{
    int status = 200;
    std::string reason;  // empty: the standard phrase for the status
    std::vector<std::pair<std::string, std::string>> headers{{"Content-Type", "text/xml; charset=utf-8"}};
    std::string body;
    std::optional<Flood> flood;
    std::string bodyTail;
    // Waited before anything is written. Longer than the client's receive time-out, it is a stall.
    std::chrono::milliseconds delay{0};
    // During the delay, keep the connection even when the client hangs up, as a server that has
    // stopped reading its sockets would.
    bool ignoreHangUp = false;
    // Write only this many bytes of the serialized reply, then drop the connection without a
    // TLS close_notify: a gateway that dies mid-reply.
    std::optional<std::size_t> closeAfterBytes;
    // The status line and the headers are the body's own, so that a flood can stand inside the
    // HTTP head: `status` and `headers` are not written.
    bool verbatim = false;
    // Written in TLS records of at most this many bytes (0: as few as TLS allows), waiting
    // `pieceInterval` before each: a gateway that cuts its answer small, or trickles it.
    std::size_t pieceBytes = 0;
    std::chrono::milliseconds pieceInterval{0};
    // Before the reply, this many TLS 1.3 KeyUpdate messages, or fewer if the client hangs up
    // first: records that carry no application data.
    std::uint64_t keyUpdates = 0;

    // HTTP 200 with the given body inside a SOAP 1.1 envelope.
    static GatewayReply soapEnvelope(std::string const& bodyContent);
    // HTTP 500 with a SOAP 1.1 Fault.
    static GatewayReply soapFault(std::string const& faultCode, std::string const& faultString);
    static GatewayReply html(int status, std::string const& page);

    GatewayReply withDelay(std::chrono::milliseconds wait) const;
    GatewayReply closedAfter(std::size_t bytes) const;
    GatewayReply inPiecesOf(std::size_t bytes, std::chrono::milliseconds interval = {}) const;
    GatewayReply afterKeyUpdates(std::uint64_t count) const;
    // The body split at the first `marker`, the flood written in its place.
    GatewayReply floodedAt(std::string const& marker, Flood flood) const;

    std::uint64_t bodySize() const;
    // Status line and headers, up to and including the empty line; empty for a verbatim reply.
    std::string head() const;
    // The bytes the gateway writes, status line to the end of the body. Throws
    // std::logic_error for a flooded reply, which is never held in memory whole.
    std::string serialized() const;
};

std::string const& soap11EnvelopeNamespace();

// Text made safe for element content and double-quoted attribute values.
std::string escapeXml(std::string const& text);

} // namespace loopback
