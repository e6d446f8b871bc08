#pragma once

#include <string>

// The library's version text, for the host's diagnostics screen and logs.
std::string getServerClientBlobVersion();
