/*
 * Returns a fixed version text that carries a debug mark.
 */
#include "ServerClientBlobVersion.h"

std::string getServerClientBlobVersion() { return "1.2.1.1 (DEBUG)"; }
