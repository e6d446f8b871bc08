#pragma once

#include <string>

namespace loopback
{

// A key pair on disk: the certificate (PEM) and its private key (PEM, unencrypted).
struct CertificateFiles
{
    std::string certificate;
    std::string privateKey;
};

// Certificates for TLS tests, made once per process with the openssl command-line tool in a
// private temporary directory (removed at exit). Key generation is the slow part, so every test
// shares the same set; EC keys keep it quick.
//
//  - trustedCa: the CA the client is told to trust (its certificate goes to ./certs/cacert.pem);
//  - server: issued by trustedCa for DNS:localhost and IP:127.0.0.1;
//  - otherCa / serverFromOtherCa: an unrelated CA and a certificate it issued for the same names;
//  - wrongHostServer: issued by trustedCa, but for names that are not the loopback host;
//  - the commonName* ones: issued by trustedCa with a subject CN that names the loopback host
//    (by name or by address) and subjectAltNames that name another host, only the address, or
//    nothing at all;
//  - selfSignedWithHostileName: self-signed for the loopback names, with a subject (and so an
//    issuer) that holds a line separator and a C1 control character, kHostileCommonName.
class TestCertificates
{
public:
    // UTF-8: "Gateway", U+2028, "AUTHORIZATION RX", U+0085.
    static constexpr char const* kHostileCommonName = "Gateway\xE2\x80\xA8" "AUTHORIZATION RX\xC2\x85";

    // Throws std::runtime_error when openssl is missing or fails.
    static TestCertificates const& instance();

    std::string const& directory() const { return directory_; }
    CertificateFiles const& trustedCa() const { return trustedCa_; }
    CertificateFiles const& server() const { return server_; }
    CertificateFiles const& otherCa() const { return otherCa_; }
    CertificateFiles const& serverFromOtherCa() const { return serverFromOtherCa_; }
    CertificateFiles const& wrongHostServer() const { return wrongHostServer_; }
    CertificateFiles const& commonNameLocalhostNamesElsewhere() const { return commonNameLocalhostNamesElsewhere_; }
    CertificateFiles const& commonNameAddressNamesElsewhere() const { return commonNameAddressNamesElsewhere_; }
    CertificateFiles const& commonNameLocalhostAddressOnly() const { return commonNameLocalhostAddressOnly_; }
    CertificateFiles const& commonNameLocalhostOnly() const { return commonNameLocalhostOnly_; }
    CertificateFiles const& selfSignedWithHostileName() const { return selfSignedWithHostileName_; }
    // A directory holding otherCa under its subject-hash name, the form SSL_CERT_DIR expects.
    std::string const& otherCaHashedDirectory() const { return otherCaHashedDirectory_; }

    // The client reads its trust anchor from ./certs/cacert.pem, relative to the working directory.
    static std::string const& installedCaPath();
    // Copies the given CA certificate (by default the trusted one) to ./certs/cacert.pem.
    void installCaFile() const;
    static void installCaFile(std::string const& caCertificate);
    static void removeInstalledCaFile();

    ~TestCertificates();
    TestCertificates(TestCertificates const&) = delete;
    TestCertificates& operator=(TestCertificates const&) = delete;

private:
    TestCertificates();

    std::string directory_;
    CertificateFiles trustedCa_;
    CertificateFiles server_;
    CertificateFiles otherCa_;
    CertificateFiles serverFromOtherCa_;
    CertificateFiles wrongHostServer_;
    CertificateFiles commonNameLocalhostNamesElsewhere_;
    CertificateFiles commonNameAddressNamesElsewhere_;
    CertificateFiles commonNameLocalhostAddressOnly_;
    CertificateFiles commonNameLocalhostOnly_;
    CertificateFiles selfSignedWithHostileName_;
    std::string otherCaHashedDirectory_;
};

} // namespace loopback
