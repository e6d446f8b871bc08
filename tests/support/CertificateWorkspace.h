#pragma once

#include <string>

namespace loopback
{

// A private working directory for one test, holding ./certs/cacert.pem with the trusted test
// CA. The client reads its CA file relative to the working directory, and test processes may
// run in parallel in the same build directory; each one installing (or removing) its own CA
// there would pull the file from under the others. Restores the previous working directory
// on destruction. One at a time per process.
class CertificateWorkspace
{
public:
    CertificateWorkspace();
    ~CertificateWorkspace();
    CertificateWorkspace(CertificateWorkspace const&) = delete;
    CertificateWorkspace& operator=(CertificateWorkspace const&) = delete;

    std::string const& directory() const { return directory_; }
    // Replaces ./certs/cacert.pem with the given certificate (e.g. an unrelated CA).
    void installCa(std::string const& caCertificate) const;
    void removeCa() const;

private:
    std::string previous_;
    std::string directory_;
};

} // namespace loopback
