#include "LoggableMask.h"

namespace ServerClient
{

void maskForLog(std::string& value, char const* label)
{
    // std::to_string is locale-free: no digit grouping, whatever the host's global locale.
    if (!value.empty())
        value = std::string("*** ") + label + " Removed (Length " + std::to_string(value.size()) + ") ***";
}

} // namespace ServerClient
