#pragma once

#include "GatewayReply.h"

#include <cstdint>
#include <string>

// Answers of a broken or hostile gateway, each built around a well-formed envelope so that
// only the attack itself stands between the client and a good answer. `marker` is a text
// inside the envelope where the attack's bulk goes (typically inside a text element).
namespace loopback::hostile
{

// The marker replaced by `bytes` characters of text.
GatewayReply hugeTextNode(std::string const& envelope, std::string const& marker, std::uint64_t bytes);

enum class Compression
{
    Gzip,
    Deflate,
};

// The envelope with `inflatedBytes` characters at the marker, compressed: a few hundred KiB on
// the wire. Compressed once per process and size, since that is the slow part.
GatewayReply compressionBomb(std::string const& envelope, std::string const& marker, std::uint64_t inflatedBytes,
                             Compression compression);

// Chunked transfer whose first chunk announces nearly 2 GiB and then streams text at the marker.
GatewayReply giantChunk(std::string const& envelope, std::string const& marker);

// The envelope as the root part of a multipart/related answer, followed by an attachment of
// `attachmentBytes` bytes.
GatewayReply mimeAttachment(std::string const& envelope, std::uint64_t attachmentBytes);

// The envelope as the first record of a DIME answer, followed by a record announcing nearly
// 4 GiB and streaming `attachmentBytes` bytes of it.
GatewayReply dimeAttachment(std::string const& envelope, std::uint64_t attachmentBytes);

// The marker replaced by `count` distinct attributes (it must stand inside a start tag).
GatewayReply manyAttributes(std::string const& envelope, std::string const& marker, std::size_t count);

// A head whose header lines never end: after the status line and the usual headers, short
// header lines stream until the client hangs up (the envelope would follow the empty line).
GatewayReply endlessHeaderLines(std::string const& envelope);

// A head with one header line of `bytes` characters among the usual ones, then the envelope.
GatewayReply hugeHeaderLine(std::string const& envelope, std::uint64_t bytes);

// Chunked transfer whose one chunk announces the envelope's size with `bytes` of chunk
// extensions after it, before the envelope itself.
GatewayReply chunkExtensions(std::string const& envelope, std::uint64_t bytes);

// `text` as one gzip stream.
std::string gzipStream(std::string const& text);

// The reply with its body sent as gzip (Content-Encoding), the stream's checksum spoilt if asked.
GatewayReply gzipped(GatewayReply reply, bool spoilChecksum = false);

// The reply with `length` as its Content-Length header, whatever its body holds.
GatewayReply announcedLength(GatewayReply reply, std::string const& length);

} // namespace loopback::hostile
