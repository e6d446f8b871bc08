#pragma once

#include <cstdint>
#include <string>

struct soap;

namespace ServerClient
{

// What one answer may cost the terminal. The largest answer of any operation is a few KiB, so
// these bounds leave a wide margin and still keep a broken or hostile gateway from taking the
// terminal's memory: whatever carries the bytes (one text node, chunks, compressed content, an
// attachment), reading stops with an engine error once they are passed.
struct GsoapAnswerLimits
{
    // Bytes of one answer as received, headers and attachments included.
    static constexpr std::uint64_t maxAnswerBytes = 64 * 1024;
    // Bytes of any one text value in an answer.
    static constexpr long maxTextBytes = 16 * 1024;
    // Bytes of one header line, name and value; the gateway's run to a few dozen.
    static constexpr unsigned maxHeaderLineBytes = 4 * 1024;
    // Header lines of one answer; the gateway sends about ten.
    static constexpr unsigned maxHeaderLines = 64;
    // TLS messages that carry no application data (session tickets, key updates, alerts) taken
    // after the handshake; a gateway sends two or three.
    static constexpr unsigned maxTlsMessagesWithoutData = 16;
};

// Prepares the engine context of a service proxy for its gateway, the one place where this is
// done:
//  - TLS against the terminal's CA file only, with the endpoint's host checked in every
//    handshake (setUpTlsClient; a failure is logged as ownerName + " SSL error");
//  - the host's engine time-outs, held as one bound per attempt (boundGsoapAttempts): the
//    connect time-out for the TCP connection and the TLS handshake together, the transfer
//    time-out for sending the request and reading the answer together, however the peer paces
//    its bytes;
//  - the answer limits above, counted over everything the gateway sends, HTTP head and the TLS
//    records below it included (guardGsoapAnswers, boundGsoapAttempts); answers with
//    attachments are refused;
//  - text in and out as UTF-8, byte for byte, with an answer's malformed UTF-8 turned into
//    U+FFFD;
//  - a failed exchange closes its connection at once instead of waiting for the peer to close
//    its side, so a stalled gateway costs the attempt no more than its time-outs allow.
// Returns whether the TLS set-up succeeded; the context is usable either way.
bool setUpGsoapEngine(soap* context, std::string const& endpointUrl, std::string const& ownerName);

} // namespace ServerClient
