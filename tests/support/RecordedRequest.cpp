/*
 * Derives the path, a header's value and the unquoted SOAP action from the stored request; the
 * action goes through the header search.
 */
#include "RecordedRequest.h"

#include <algorithm>
#include <cctype>

namespace loopback
{

// Without a '?', find gives npos and substr keeps the whole target.
std::string RecordedRequest::path() const { return target.substr(0, target.find('?')); }

std::optional<std::string> RecordedRequest::header(std::string const& name) const
{
    auto const sameName = [&name](std::pair<std::string, std::string> const& entry) {
        return entry.first.size() == name.size() &&
               std::equal(entry.first.begin(), entry.first.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    auto const found = std::find_if(headers.begin(), headers.end(), sameName);
    if (found == headers.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> RecordedRequest::soapAction() const
{
    auto action = header("SOAPAction");
    // The size check leaves a lone quote as it is; two quotes yield an empty string, not nullopt.
    if (action && action->size() >= 2 && action->front() == '"' && action->back() == '"')
        *action = action->substr(1, action->size() - 2);
    return action;
}

} // namespace loopback
