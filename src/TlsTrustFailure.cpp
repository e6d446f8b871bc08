/*
 * Explains in the log why a gateway's certificate could not be traced to a trusted CA. caFileState
 * looks for a certificate in the TLS context's store and examines the CA file itself only when
 * there is none, so it belongs after the file has been loaded. logUntrustedPeer takes that state
 * during verification and writes one line, about the file or about the peer's names. It returns
 * nothing and leaves the verification error as it is.
 */
#include "TlsTrustFailure.h"

#include "LogMacros.h"
#include "LoggableGatewayText.h"

#include <openssl/bio.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace ServerClient
{
namespace
{
namespace fs = std::filesystem;

bool holdsCertificate(SSL_CTX* tls)
{
    X509_STORE* const store = tls == nullptr ? nullptr : SSL_CTX_get_cert_store(tls);
    if (store == nullptr)
        return false;
    // The list is borrowed from the store and must not be freed. It can also hold revocation
    // lists, so the type of each object is checked. For a null list the count is -1 and the loop
    // does not run.
    STACK_OF(X509_OBJECT)* const objects = X509_STORE_get0_objects(store);
    for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i)
        if (X509_OBJECT_get_type(sk_X509_OBJECT_value(objects, i)) == X509_LU_X509)
            return true;
    return false;
}

// Only called when nothing could be loaded, so a file that opens holds no certificate.
CaFileState whyNothingWasLoaded(char const* caFile)
{
    // With an error code passed in, status does not throw on a file system error. A path that
    // cannot be examined gets a type other than regular and so counts as Unreadable.
    std::error_code error;
    fs::file_status const status = fs::status(caFile, error);
    if (status.type() == fs::file_type::not_found)
        return CaFileState::Missing;
    // The type is tested first because opening a directory for reading can succeed on Linux.
    if (status.type() != fs::file_type::regular || !std::ifstream(caFile).is_open())
        return CaFileState::Unreadable;
    return CaFileState::NoCertificate;
}

// The chain ends before a CA of the trust store.
bool isUntrustedIssuer(int verifyError)
{
    switch (verifyError)
    {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
        return true;
    // Other failures, an expired certificate for example, say nothing about the issuer.
    default:
        return false;
    }
}

// One line, UTF-8 as the certificate has it; what is unsafe in a log line is escaped after.
std::string nameText(X509_NAME const* name)
{
    // The deleter frees the buffer on each way out, the failed print included.
    std::unique_ptr<BIO, decltype(&BIO_free)> const out(BIO_new(BIO_s_mem()), BIO_free);
    if (out == nullptr || name == nullptr ||
        X509_NAME_print_ex(out.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) < 0)
        return std::string();
    char* data = nullptr;
    long const length = BIO_get_mem_data(out.get(), &data);
    // Copied by length, since a memory BIO does not end its data with a zero, and copied at all
    // because the data goes when the BIO is freed.
    return std::string(data, static_cast<std::size_t>(length));
}

char const* problemText(CaFileState state)
{
    switch (state)
    {
    case CaFileState::Missing: return "is missing";
    case CaFileState::Unreadable: return "is unreadable";
    case CaFileState::NoCertificate: return "has no certificate in it";
    // Nothing to report for this state. With no default case, the compiler can warn when a new
    // state is not handled.
    case CaFileState::Loaded: break;
    }
    return "";
}

} // namespace

CaFileState caFileState(SSL_CTX* tls, char const* caFile)
{
    return holdsCertificate(tls) ? CaFileState::Loaded : whyNothingWasLoaded(caFile);
}

// An exception that left this noexcept function would end the process, so the handler below
// swallows them all and the log line is lost instead.
void logUntrustedPeer(X509_STORE_CTX* store, CaFileState state, char const* caFile) noexcept
{
    // Runs inside the engine's handshake, which must never see an exception.
    try
    {
        if (!isUntrustedIssuer(X509_STORE_CTX_get_error(store)))
            return;
        // The file comes first: with no CA loaded, the peer's names would point to the wrong
        // cause.
        if (state != CaFileState::Loaded)
        {
            SC_LOG(3) << "CA file " << caFile << " (relative to the working directory) " << problemText(state)
                      << ": the gateway's certificate cannot be verified";
            return;
        }
        // The peer's own certificate, not the one in the chain at which verification stopped. It
        // is borrowed, so it is not freed here, and when it is null both names are passed on as
        // empty texts.
        X509* const peer = X509_STORE_CTX_get0_cert(store);
        SC_LOG(3) << "Gateway certificate is not issued by a CA in " << caFile << ": subject \""
                  << loggableGatewayText(nameText(peer ? X509_get_subject_name(peer) : nullptr)) << "\", issuer \""
                  << loggableGatewayText(nameText(peer ? X509_get_issuer_name(peer) : nullptr)) << '"';
    }
    catch (...)
    {
    }
}

} // namespace ServerClient
