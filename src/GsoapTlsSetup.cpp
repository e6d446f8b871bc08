#include "GsoapTlsSetup.h"

#include "LogMacros.h"
#include "TlsTrustFailure.h"

#include <stdsoap2.h>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

namespace ServerClient
{
namespace
{

bool isIpAddress(char const* host)
{
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, host, address) == 1 || inet_pton(AF_INET6, host, address) == 1;
}

// OpenSSL's own rule lets the CN stand in for a DNS name whenever the certificate has no DNS
// name, even when it names IP addresses; the CN may only count when it names nothing at all.
// The check therefore runs with the subject ignored, and a certificate without any
// subjectAltName gets a second check that looks at its CN.
bool acceptsCommonNameInstead(X509_STORE_CTX* store)
{
    if (X509_STORE_CTX_get_error(store) != X509_V_ERR_HOSTNAME_MISMATCH || X509_STORE_CTX_get_error_depth(store) != 0)
        return false;
    X509* const certificate = X509_STORE_CTX_get_current_cert(store);
    char const* const host = X509_VERIFY_PARAM_get0_host(X509_STORE_CTX_get0_param(store), 0);
    if (certificate == nullptr || host == nullptr || X509_get_ext_by_NID(certificate, NID_subject_alt_name, -1) >= 0)
        return false;
    if (X509_check_host(certificate, host, 0, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS, nullptr) != 1)
        return false;
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return true;
}

// OpenSSL calls the callback with its own store only; rather than keep state beside the TLS
// context, what the set-up found in the CA file is told by which of these callbacks it installed.
template <CaFileState caFile>
int verifyPeer(int preverified, X509_STORE_CTX* store)
{
    if (preverified || acceptsCommonNameInstead(store))
        return 1;
    logUntrustedPeer(store, caFile, tlsCaFile());
    return 0;
}

SSL_verify_cb peerVerifier(CaFileState caFile)
{
    switch (caFile)
    {
    case CaFileState::Missing: return verifyPeer<CaFileState::Missing>;
    case CaFileState::Unreadable: return verifyPeer<CaFileState::Unreadable>;
    case CaFileState::NoCertificate: return verifyPeer<CaFileState::NoCertificate>;
    case CaFileState::Loaded: break;
    }
    return verifyPeer<CaFileState::Loaded>;
}

// The host as the engine itself takes it from the URL when it connects.
std::string endpointHost(soap* context, std::string const& endpointUrl)
{
    soap_set_endpoint(context, endpointUrl.c_str());
    std::string host = context->host;
    soap_set_endpoint(context, nullptr);
    return host;
}

bool requirePeerName(SSL_CTX* tls, std::string const& host)
{
    X509_VERIFY_PARAM* const parameters = SSL_CTX_get0_param(tls);
    if (isIpAddress(host.c_str()))
        return X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str()) == 1;
    X509_VERIFY_PARAM_set_hostflags(parameters,
                                    X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS | X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    return X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), host.size()) == 1;
}

// Settings the engine's flags cannot express, made on the TLS context it has just created.
bool hardenTlsContext(soap* context, std::string const& endpointUrl)
{
    SSL_CTX* const tls = context->ctx;
    if (tls == nullptr)
        return false;
    SSL_CTX_set_options(tls, SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_verify(tls, SSL_VERIFY_PEER, peerVerifier(caFileState(tls, tlsCaFile())));
    if (SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION) != 1)
        return false;
    std::string const host = endpointHost(context, endpointUrl);
    // Without a host no connection is ever made: the call is refused before connecting.
    return host.empty() || requirePeerName(tls, host);
}

} // namespace

char const* tlsCaFile() { return "./certs/cacert.pem"; }

unsigned short tlsClientFlags()
{
    // SOAP_SSL_DEFAULT asks for server authentication, which includes the engine's own host-name
    // check on top of OpenSSL's; without SOAP_SSL_NO_DEFAULT_CA_PATH the engine would add
    // OpenSSL's default verify paths (and SSL_CERT_FILE / SSL_CERT_DIR) to the trust store.
    return SOAP_SSL_DEFAULT | SOAP_SSL_NO_DEFAULT_CA_PATH | SOAP_TLSv1_2 | SOAP_TLSv1_3;
}

bool setUpTlsClient(soap* context, std::string const& endpointUrl, std::string const& ownerName)
{
    int const code = soap_ssl_client_context(context, tlsClientFlags(), nullptr, nullptr, tlsCaFile(), nullptr,
                                              nullptr);
    // Hardened even when the CA file failed, so nothing about the peer is left to chance.
    bool const hardened = hardenTlsContext(context, endpointUrl);
    if (code == SOAP_OK && hardened)
        return true;
    SC_LOG(0) << ownerName << " SSL error";
    return false;
}

} // namespace ServerClient
