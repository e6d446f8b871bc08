#include "TokenizationJson.h"

namespace ServerClient
{

std::string tokenizationRemovedText(char const* const fieldName, std::size_t const length)
{
    // std::to_string is locale-free: no digit grouping, whatever the host's global locale.
    return std::string("*** ") + fieldName + " Removed ( Length " + std::to_string(length) + " )";
}

} // namespace ServerClient
