#include "HostileReplies.h"

#include <zlib.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

namespace loopback::hostile
{
namespace
{

std::pair<std::string, std::string> splitAt(std::string const& text, std::string const& marker)
{
    auto const at = text.find(marker);
    if (at == std::string::npos)
        throw std::logic_error("hostile reply: no " + marker + " in the envelope");
    return {text.substr(0, at), text.substr(at + marker.size())};
}

GatewayReply withBody(std::string body)
{
    GatewayReply reply;
    reply.body = std::move(body);
    return reply;
}

// Deflates head + repeated 'A' + tail without holding the inflated text. Run-length matching
// finds the fill's matches as well as a full search does, in half the time.
std::string compressed(std::string const& head, std::uint64_t fillBytes, std::string const& tail,
                       Compression compression)
{
    z_stream stream{};
    // Adding 16 makes zlib write a gzip header and trailer; plain 15 gives the zlib format, which
    // HTTP calls "deflate".
    int const windowBits = compression == Compression::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_RLE) != Z_OK)
        throw std::runtime_error("hostile reply: deflateInit2 failed");
    std::string out;
    std::string const fill(1 << 20, 'A');
    auto const feed = [&](char const* data, std::size_t size, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream.avail_in = static_cast<uInt>(size);
        // A full buffer may mean that more output is pending, so deflate runs again until it
        // leaves room. By then the input is used up too, and with Z_FINISH the stream is complete.
        do
        {
            unsigned char buffer[1 << 16];
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(reinterpret_cast<char const*>(buffer), sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    feed(head.data(), head.size(), Z_NO_FLUSH);
    // A fill of 2.5 MiB goes in as blocks of 1, 1 and 0.5 MiB.
    for (std::uint64_t left = fillBytes; left > 0;)
    {
        std::size_t const size = static_cast<std::size_t>(std::min<std::uint64_t>(left, fill.size()));
        feed(fill.data(), size, Z_NO_FLUSH);
        left -= size;
    }
    feed(tail.data(), tail.size(), Z_FINISH);
    deflateEnd(&stream);
    return out;
}

void appendBigEndian(std::string& out, std::uint64_t value, int bytes)
{
    // Highest byte first: 0x0102 in two bytes is written as 01 (shift 8), then 02 (shift 0).
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void appendPadded(std::string& out, std::string const& field)
{
    out += field;
    // The outer remainder turns 4 into 0 for fields that already fit: a 41-byte type gets 3 zero
    // bytes, a 24-byte one none.
    out.append((4 - field.size() % 4) % 4, '\0');
}

// One DIME record header and its type; the data follows.
std::string dimeRecordStart(bool first, bool last, unsigned char typeFormat, std::string const& type,
                            std::uint64_t dataLength)
{
    std::string record;
    // The first of several records starts with 0x0C, the last with 0x0A.
    record += static_cast<char>(0x08 | (first ? 0x04 : 0) | (last ? 0x02 : 0)); // version 1, MB, ME
    record += static_cast<char>(typeFormat);
    appendBigEndian(record, 0, 2);                 // options length
    appendBigEndian(record, 0, 2);                 // id length
    // The announced lengths leave out the padding, which the reader has to work out for itself.
    appendBigEndian(record, type.size(), 2);       // type length
    appendBigEndian(record, dataLength, 4);        // data length
    appendPadded(record, type);
    return record;
}

// The head of an ordinary reply with the envelope, without the empty line that ends it: where a
// hostile head goes on.
std::string unfinishedHead(std::string const& envelope)
{
    GatewayReply ordinary;
    // The ordinary head announces the envelope's length alone, which stays right because the flood
    // goes into the head and not the body.
    ordinary.body = envelope;
    std::string head = ordinary.head();
    // Removes the last CR LF of the two that end a head, so the last header line stays terminated.
    head.resize(head.size() - 2);
    return head;
}

// The head's attack streamed after its ordinary lines, then the empty line and the envelope.
GatewayReply floodedHead(std::string const& envelope, std::string const& lineStart, Flood flood,
                         std::string const& lineEnd)
{
    GatewayReply reply;
    reply.verbatim = true;
    reply.body = unfinishedHead(envelope) + lineStart;
    reply.flood = std::move(flood);
    // lineEnd finishes a flooded line that has no end of its own; the CR LF after it is the empty
    // line that closes the head.
    reply.bodyTail = lineEnd + "\r\n" + envelope;
    return reply;
}

std::string hexadecimal(std::size_t value)
{
    // Two digits for each byte plus the terminator: 17 characters for an 8-byte size.
    char text[2 * sizeof value + 1];
    std::snprintf(text, sizeof text, "%zX", value);
    return text;
}

} // namespace

GatewayReply hugeTextNode(std::string const& envelope, std::string const& marker, std::uint64_t bytes)
{
    return withBody(envelope).floodedAt(marker, Flood{"A", bytes});
}

GatewayReply compressionBomb(std::string const& envelope, std::string const& marker, std::uint64_t inflatedBytes,
                             Compression compression)
{
    static std::mutex mutex;
    static std::map<std::tuple<std::string, std::uint64_t, Compression>, std::string> cache;
    std::string body;
    {
        // Held during the compression too, so that threads asking for the same reply do not build
        // it twice.
        std::lock_guard<std::mutex> const lock(mutex);
        auto& entry = cache[{envelope + marker, inflatedBytes, compression}];
        // An empty entry means not built yet. If splitAt throws, the entry stays empty and the
        // next call tries again.
        if (entry.empty())
        {
            auto const [head, tail] = splitAt(envelope, marker);
            entry = compressed(head, inflatedBytes, tail, compression);
        }
        body = entry;
    }
    GatewayReply reply = withBody(std::move(body));
    reply.headers.emplace_back("Content-Encoding", compression == Compression::Gzip ? "gzip" : "deflate");
    return reply;
}

GatewayReply giantChunk(std::string const& envelope, std::string const& marker)
{
    // The chunk-size line is part of the body, because the gateway sends bodies as they are and
    // adds no chunk framing. 0x7FFFFFF0 is 16 bytes short of 2 GiB.
    GatewayReply reply = withBody("7FFFFFF0\r\n" + envelope).floodedAt(marker, Flood{"A", 0x7FFFFFF0ull});
    reply.headers.emplace_back("Transfer-Encoding", "chunked");
    return reply;
}

GatewayReply mimeAttachment(std::string const& envelope, std::uint64_t attachmentBytes)
{
    std::string const boundary = "==hostile-boundary==";
    GatewayReply reply;
    reply.headers = {{"Content-Type", "multipart/related; boundary=\"" + boundary +
                                          "\"; type=\"text/xml\"; start=\"<envelope>\""}};
    reply.body = "--" + boundary + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-ID: <envelope>\r\n\r\n" +
                 envelope + "\r\n--" + boundary +
                 "\r\nContent-Type: application/octet-stream\r\nContent-ID: <attachment>\r\n\r\n";
    reply.flood = Flood{"A", attachmentBytes};
    // The CR LF before a boundary belongs to the delimiter, not to the attachment.
    reply.bodyTail = "\r\n--" + boundary + "--\r\n";
    return reply;
}

GatewayReply dimeAttachment(std::string const& envelope, std::uint64_t attachmentBytes)
{
    constexpr unsigned char absoluteUri = 0x20;
    constexpr unsigned char mediaType = 0x10;
    std::string body = dimeRecordStart(true, false, absoluteUri, "http://schemas.xmlsoap.org/soap/envelope/",
                                       envelope.size());
    appendPadded(body, envelope);
    // The announced length is fixed at 16 bytes short of 4 GiB, whatever attachmentBytes says, so
    // a smaller attachment breaks off inside its record.
    body += dimeRecordStart(false, true, mediaType, "application/octet-stream", 0xFFFFFFF0ull);
    GatewayReply reply;
    reply.headers = {{"Content-Type", "application/dime"}};
    reply.body = std::move(body);
    reply.flood = Flood{"A", attachmentBytes};
    return reply;
}

GatewayReply manyAttributes(std::string const& envelope, std::string const& marker, std::size_t count)
{
    auto const [head, tail] = splitAt(envelope, marker);
    std::string attributes;
    // A count of 2 adds a0="" and a1="", each after a space. The names differ because XML forbids
    // repeating one within a tag.
    for (std::size_t i = 0; i < count; ++i)
        attributes += " a" + std::to_string(i) + "=\"\"";
    return withBody(head + attributes + tail);
}

GatewayReply endlessHeaderLines(std::string const& envelope)
{
    // Far more than a transfer time-out lets through.
    std::string const line = "X-Padding: " + std::string(50, 'p') + "\r\n";
    // The line has 63 bytes (11 + 50 + 2), and the count brings the total to about 1 TiB.
    return floodedHead(envelope, "", Flood{line, (1ull << 40) / line.size()}, "");
}

GatewayReply hugeHeaderLine(std::string const& envelope, std::uint64_t bytes)
{
    return floodedHead(envelope, "X-Padding: ", Flood{"p", bytes}, "\r\n");
}

GatewayReply chunkExtensions(std::string const& envelope, std::uint64_t bytes)
{
    std::string const marker = "@EXTENSIONS@";
    std::string const extension = ";x=y";
    // The size covers the envelope only, as extensions are not chunk data. Whole copies of the
    // 4-byte extension are sent, so a request for 10 bytes yields 8.
    GatewayReply reply = withBody(hexadecimal(envelope.size()) + marker + "\r\n" + envelope + "\r\n0\r\n\r\n")
                             .floodedAt(marker, Flood{extension, bytes / extension.size()});
    reply.headers.emplace_back("Transfer-Encoding", "chunked");
    return reply;
}

std::string gzipStream(std::string const& text) { return compressed(text, 0, "", Compression::Gzip); }

GatewayReply gzipped(GatewayReply reply, bool spoilChecksum)
{
    reply.body = gzipStream(reply.body);
    // The checksum leads the stream's 8-byte trailer.
    if (spoilChecksum)
        reply.body[reply.body.size() - 8] ^= 0x55;
    reply.headers.emplace_back("Content-Encoding", "gzip");
    return reply;
}

GatewayReply announcedLength(GatewayReply reply, std::string const& length)
{
    // head() finds this header and adds no length of its own, so the client sees this text
    // unchanged.
    reply.headers.emplace_back("Content-Length", length);
    return reply;
}

} // namespace loopback::hostile
