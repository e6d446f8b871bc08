#include "GatewayReply.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace loopback
{
namespace
{
std::string standardReason(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 202: return "Accepted";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool sameName(std::string const& a, std::string const& b)
{
    // The casts are needed because std::tolower is undefined for negative values, which a plain
    // char can hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string escapeXml(std::string const& text)
{
    std::string out;
    for (char const c : text)
    {
        switch (c)
        {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string const& soap11EnvelopeNamespace()
{
    static std::string const uri = "http://schemas.xmlsoap.org/soap/envelope/";
    return uri;
}

// The content goes in as raw XML, so callers must escape their own text first, as soapFault does
// with both arguments.
GatewayReply GatewayReply::soapEnvelope(std::string const& bodyContent)
{
    GatewayReply reply;
    reply.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" +
                 soap11EnvelopeNamespace() + "\"><SOAP-ENV:Body>" + bodyContent +
                 "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return reply;
}

GatewayReply GatewayReply::soapFault(std::string const& faultCode, std::string const& faultString)
{
    GatewayReply reply = soapEnvelope("<SOAP-ENV:Fault><faultcode>" + escapeXml(faultCode) +
                                      "</faultcode><faultstring>" + escapeXml(faultString) +
                                      "</faultstring></SOAP-ENV:Fault>");
    reply.status = 500;
    return reply;
}

GatewayReply GatewayReply::html(int status, std::string const& page)
{
    GatewayReply reply;
    reply.status = status;
    reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    reply.body = page;
    return reply;
}

GatewayReply GatewayReply::withDelay(std::chrono::milliseconds wait) const
{
    GatewayReply copy = *this;
    copy.delay = wait;
    return copy;
}

GatewayReply GatewayReply::closedAfter(std::size_t bytes) const
{
    GatewayReply copy = *this;
    copy.closeAfterBytes = bytes;
    return copy;
}

GatewayReply GatewayReply::inPiecesOf(std::size_t bytes, std::chrono::milliseconds interval) const
{
    GatewayReply reply = *this;
    reply.pieceBytes = bytes;
    reply.pieceInterval = interval;
    return reply;
}

GatewayReply GatewayReply::afterKeyUpdates(std::uint64_t count) const
{
    GatewayReply reply = *this;
    reply.keyUpdates = count;
    return reply;
}

// With the body "x@M@y" and the marker "@M@", the copy gets the body "x" and the tail "y",
// followed by any tail it already had. A flood set earlier is replaced.
GatewayReply GatewayReply::floodedAt(std::string const& marker, Flood floodBytes) const
{
    auto const at = body.find(marker);
    if (at == std::string::npos)
        throw std::logic_error("loopback gateway: no " + marker + " in the reply body");
    GatewayReply copy = *this;
    copy.body = body.substr(0, at);
    copy.flood = std::move(floodBytes);
    copy.bodyTail = body.substr(at + marker.size()) + bodyTail;
    return copy;
}

std::uint64_t GatewayReply::bodySize() const
{
    // A 10-byte body, 1000 times "A" and a 5-byte tail give 1015, without the flood being
    // generated.
    return body.size() + (flood ? flood->size() : 0) + bodyTail.size();
}

std::string GatewayReply::head() const
{
    if (verbatim)
        return {};
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + (reason.empty() ? standardReason(status) : reason) +
                       "\r\n";
    bool hasLength = false;
    for (auto const& [name, value] : headers)
    {
        // Transfer-Encoding counts as well, because HTTP forbids a Content-Length beside it.
        hasLength = hasLength || sameName(name, "Content-Length") || sameName(name, "Transfer-Encoding");
        text += name + ": " + value + "\r\n";
    }
    if (!hasLength)
        text += "Content-Length: " + std::to_string(bodySize()) + "\r\n";
    return text + "Connection: close\r\n\r\n";
}

// Gives the full reply even when closeAfterBytes is set; cutting it short is left to the sender.
std::string GatewayReply::serialized() const
{
    if (flood)
        throw std::logic_error("loopback gateway: a flooded reply is written piece by piece");
    return head() + body + bodyTail;
}

} // namespace loopback
