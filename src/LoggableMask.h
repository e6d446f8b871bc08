#pragma once

#include <string>

namespace ServerClient
{

// What a request model's loggable copy holds in place of a secret: "*** <label> Removed
// (Length <n>) ***", so a log shows that the field was there and how long it was, never its
// value. An empty text stays empty.
void maskForLog(std::string& value, char const* label);

} // namespace ServerClient
