#pragma once

#include <string>

struct soap;

namespace ServerClient
{

// The trust anchor of every client, relative to the host's working directory.
char const* tlsCaFile();

// The engine's TLS client flags: the server must present a certificate that chains to the CA
// file and names the host of the endpoint URL; the system's default trust store is never loaded,
// so a certificate from any other CA is refused even when that CA is trusted system-wide.
unsigned short tlsClientFlags();

// Sets up the context's TLS client side against tlsCaFile(). A failure is logged at level 0 as
// ownerName followed by " SSL error" and the caller goes on: the context then holds no trust
// anchor, so the engine refuses every peer after the handshake, before a request is written.
// Returns whether the set-up succeeded.
bool setUpTlsClient(soap* context, std::string const& ownerName);

} // namespace ServerClient
