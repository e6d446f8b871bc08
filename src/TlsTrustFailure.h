#pragma once

typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_store_ctx_st X509_STORE_CTX;

namespace ServerClient
{

// What the TLS set-up found in the CA file: the trust store holds its certificates, or the file
// is missing, cannot be read, or has no certificate in it.
enum class CaFileState
{
    Loaded,
    Missing,
    Unreadable,
    NoCertificate,
};

// The state of caFile once the engine has loaded it into the trust store of tls.
CaFileState caFileState(SSL_CTX* tls, char const* caFile);

// For a handshake whose certificate check failed: when the peer's chain leads to no CA in the
// trust store, logs at level 3 why. A CA file in any state but Loaded is named with what is
// wrong with it; otherwise the line says that the gateway's certificate is not issued by a CA
// in it, with the certificate's subject and issuer (made loggable: the gateway chose them).
// Other failures (a host name the certificate does not name, say) log nothing here.
void logUntrustedPeer(X509_STORE_CTX* store, CaFileState state, char const* caFile) noexcept;

} // namespace ServerClient
