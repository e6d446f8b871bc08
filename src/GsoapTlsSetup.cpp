#include "GsoapTlsSetup.h"

#include "LogMacros.h"

#include <stdsoap2.h>

namespace ServerClient
{

char const* tlsCaFile() { return "./certs/cacert.pem"; }

unsigned short tlsClientFlags()
{
    // SOAP_SSL_DEFAULT asks for server authentication, which includes the host-name check;
    // without SOAP_SSL_NO_DEFAULT_CA_PATH the engine would add OpenSSL's default verify paths
    // (and SSL_CERT_FILE / SSL_CERT_DIR) to the trust store.
    return SOAP_SSL_DEFAULT | SOAP_SSL_NO_DEFAULT_CA_PATH;
}

bool setUpTlsClient(soap* context, std::string const& ownerName)
{
    int const code = soap_ssl_client_context(context, tlsClientFlags(), nullptr, nullptr, tlsCaFile(), nullptr,
                                              nullptr);
    if (code == SOAP_OK)
        return true;
    SC_LOG(0) << ownerName << " SSL error";
    return false;
}

} // namespace ServerClient
