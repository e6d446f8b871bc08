// The runtime installs the global namespaces[] table in every new engine context; the
// client proxy replaces it with its own right away, so both hold the same rows.
#include "Client.nsmap"
