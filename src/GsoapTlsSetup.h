#pragma once

#include <string>

struct soap;

namespace ServerClient
{

// The trust anchor of every client, relative to the host's working directory.
char const* tlsCaFile();

// The engine's TLS client flags: the server must present a certificate that chains to the CA
// file and names the host of the endpoint URL, over TLS 1.2 or later; the system's default
// trust store is never loaded, so a certificate from any other CA is refused even when that CA
// is trusted system-wide.
unsigned short tlsClientFlags();

// Sets up the context's TLS client side against tlsCaFile() for the host of endpointUrl, which
// OpenSSL then checks in every handshake: a DNS name against the certificate's DNS names, an
// IP address only against its IP addresses, the subject CN only when the certificate has no
// subjectAltName at all. Renegotiation is refused, so the peer cannot swap its certificate
// after the check.
//
// A failure is logged at level 0 as ownerName followed by " SSL error" and the caller goes on:
// the context then holds no trust anchor, so the engine refuses every peer during the
// handshake, before a request is written. Every handshake refused because the peer's chain
// leads to no CA of the file logs why, at level 3: what is wrong with the CA file, or the
// subject and issuer of the certificate it does not vouch for (logUntrustedPeer).
// Returns whether the set-up succeeded.
bool setUpTlsClient(soap* context, std::string const& endpointUrl, std::string const& ownerName);

} // namespace ServerClient
