#pragma once

#include <string>

namespace ServerClient
{

// For a catch (...) block of a client operation that must not let anything reach the host's
// thread: logs the exception being handled through the host's LogException, a std::exception
// and a boost::exception each through their own overload, anything else as a
// std::runtime_error "unknown exception".
void logCurrentException(std::string const& scope, int line);

} // namespace ServerClient
