/*
 * Moves the process into a fresh directory with a CA file in it, and moves back and deletes it on
 * destruction. The working directory belongs to the whole process, so relative paths in other
 * threads change too.
 */
#include "CertificateWorkspace.h"

#include "TestCertificates.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace loopback
{
namespace fs = std::filesystem;

CertificateWorkspace::CertificateWorkspace() : previous_(fs::current_path().string())
{
    std::string pattern = (fs::path(TestCertificates::instance().directory()) / "work-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a test working directory");
    directory_ = pattern;
    // The move comes first, because the CA file's path is relative to the working directory.
    fs::current_path(directory_);
    TestCertificates::instance().installCaFile();
}

CertificateWorkspace::~CertificateWorkspace()
{
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(directory_, ignored);
}

void CertificateWorkspace::installCa(std::string const& caCertificate) const
{
    TestCertificates::installCaFile(caCertificate);
}

void CertificateWorkspace::removeCa() const { TestCertificates::removeInstalledCaFile(); }

} // namespace loopback
