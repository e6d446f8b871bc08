#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace loopback
{

// One complete HTTP request as the loopback gateway received it; a chunked body is stored
// de-chunked, so tests see the same body whichever framing the client chose.
struct RecordedRequest
{
    std::string method;
    std::string target;  // request target as sent, e.g. "/authorize?x=1"
    std::string version;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order, values trimmed
    std::string body;
    bool chunked = false;

    // Path part of the target (no query).
    std::string path() const;
    // First header of that name, compared case-insensitively.
    std::optional<std::string> header(std::string const& name) const;
    // The SOAPAction header without its surrounding quotes; nullopt when absent.
    std::optional<std::string> soapAction() const;
};

} // namespace loopback
