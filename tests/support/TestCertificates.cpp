/*
 * Builds a set of TLS certificates by running the openssl command-line tool in a temporary
 * directory, and manages the CA file the client reads. The constructor writes the configuration
 * first, then creates the CAs, then the server certificates they sign, since each step reads files
 * left by the one before. The shared instance is built on first use and deletes its directory when
 * destroyed. The installed CA file lies outside that directory and has to be removed separately.
 */
#include "TestCertificates.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace loopback
{
namespace
{
namespace fs = std::filesystem;

// Quoting for the shell: every path we build lives under a temp dir we created, but a
// working directory with spaces must not break the commands.
std::string quoted(std::string const& text)
{
    // Nothing is special to the shell inside single quotes except the quote itself, which is
    // written by closing the string, adding an escaped quote and reopening: it's becomes
    // 'it'\''s'.
    std::string result = "'";
    for (char const c : text)
    {
        if (c == '\'')
            result += "'\\''";
        else
            result += c;
    }
    return result + "'";
}

void run(std::string const& command)
{
    // The tool's own output is discarded, so the command in the exception is what a maintainer has
    // to rerun to see the cause.
    std::string const silenced = command + " >/dev/null 2>&1";
    if (std::system(silenced.c_str()) != 0)
        throw std::runtime_error("certificate generation failed: " + command);
}

void writeFile(fs::path const& path, std::string const& text)
{
    std::ofstream out(path);
    out << text;
    // A failed open also leaves the stream in a failed state, so this one check covers opening and
    // writing.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string makeTemporaryDirectory()
{
    // mkdtemp replaces the six X characters in place, so it needs this writable string, which then
    // holds the real path. The directory is accessible to its owner only, which matters because
    // the private keys in it are unencrypted.
    std::string pattern = (fs::temp_directory_path() / "loopback-certs-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory for certificates");
    return pattern;
}

// A self-contained configuration, so the system's openssl.cnf cannot add or change extensions.
std::string const configuration = R"(
[ req ]
distinguished_name = dn
prompt = no
[ dn ]
CN = unused
[ ca_ext ]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[ loopback_ext ]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:localhost, IP:127.0.0.1
authorityKeyIdentifier = keyid
[ elsewhere_ext ]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:gateway.invalid, IP:192.0.2.1
authorityKeyIdentifier = keyid
[ dns_elsewhere_ext ]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:gateway.invalid
authorityKeyIdentifier = keyid
[ address_only_ext ]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
authorityKeyIdentifier = keyid
[ no_names_ext ]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
authorityKeyIdentifier = keyid
)";

// The leading space lets this follow the subcommand directly. -nodes leaves the key unencrypted,
// so openssl does not stop to ask for a passphrase.
std::string const keyOptions = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

std::string subjectHash(std::string const& certificate)
{
    std::string const command = "openssl x509 -noout -subject_hash -in " + quoted(certificate) + " 2>/dev/null";
    // The deleter closes the pipe on every way out, including the throws below.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        throw std::runtime_error("cannot run openssl");
    char line[64] = {};
    // The exit status is not looked at: a failing openssl shows up here as a pipe with no line to
    // read.
    if (!std::fgets(line, sizeof line, pipe.get()))
        throw std::runtime_error("cannot read the subject hash of " + certificate);
    std::string hash(line);
    // The hash becomes part of a file name, so the line ending has to go.
    hash.erase(hash.find_last_not_of(" \r\n") + 1);
    return hash;
}

std::string makeHashedDirectory(fs::path const& dir, CertificateFiles const& ca)
{
    fs::create_directories(dir);
    // OpenSSL finds a CA in such a directory by file name: the subject hash, a dot and a counter
    // for certificates sharing that hash. With a single CA the counter is 0, as in 1a2b3c4d.0.
    fs::copy_file(ca.certificate, dir / (subjectHash(ca.certificate) + ".0"));
    return dir.string();
}

CertificateFiles makeSelfSigned(fs::path const& dir, std::string const& name, std::string const& commonName,
                                std::string const& extensions)
{
    CertificateFiles const files{(dir / (name + ".pem")).string(), (dir / (name + ".key")).string()};
    // -x509 makes req write a certificate signed with its own new key instead of a signing
    // request. -utf8 is needed for subjects beyond ASCII, such as kHostileCommonName.
    run("openssl req -x509 -utf8" + keyOptions + " -days 30 -config " + quoted((dir / "openssl.cnf").string()) +
        " -extensions " + extensions + " -subj " + quoted("/CN=" + commonName) + " -keyout " +
        quoted(files.privateKey) + " -out " + quoted(files.certificate));
    return files;
}

CertificateFiles makeCa(fs::path const& dir, std::string const& name, std::string const& commonName)
{
    return makeSelfSigned(dir, name, commonName, "ca_ext");
}

// Works in two steps, a signing request and then a certificate signed with the issuer's key, so
// the issuer's files must already exist. The extensions argument names a section of the
// configuration and decides which hosts the certificate is for.
CertificateFiles makeServer(fs::path const& dir, std::string const& name, CertificateFiles const& issuer,
                            std::string const& commonName, std::string const& extensions, int serial)
{
    CertificateFiles const files{(dir / (name + ".pem")).string(), (dir / (name + ".key")).string()};
    std::string const csr = (dir / (name + ".csr")).string();
    std::string const config = quoted((dir / "openssl.cnf").string());
    run("openssl req -new" + keyOptions + " -config " + config + " -subj " + quoted("/CN=" + commonName) + " -keyout " +
        quoted(files.privateKey) + " -out " + quoted(csr));
    // The extensions are given here, at signing, because the request carries only the key and the
    // subject. An explicit serial avoids a serial file; it must differ for each certificate of one
    // issuer, hence 1001 to 1006 for the trusted CA.
    run("openssl x509 -req -days 30 -in " + quoted(csr) + " -CA " + quoted(issuer.certificate) + " -CAkey " +
        quoted(issuer.privateKey) + " -set_serial " + std::to_string(serial) + " -extfile " + config +
        " -extensions " + extensions + " -out " + quoted(files.certificate));
    return files;
}
} // namespace

TestCertificates::TestCertificates() : directory_(makeTemporaryDirectory())
{
    fs::path const dir(directory_);
    // Every openssl req and signing command below reads this file, so it has to be written first.
    writeFile(dir / "openssl.cnf", configuration);
    trustedCa_ = makeCa(dir, "trusted-ca", "Loopback Test CA");
    otherCa_ = makeCa(dir, "other-ca", "Unrelated Test CA");
    server_ = makeServer(dir, "server", trustedCa_, "localhost", "loopback_ext", 1001);
    // Same CN and extensions as server_, so the issuer is what sets the two apart.
    serverFromOtherCa_ = makeServer(dir, "server-other-ca", otherCa_, "localhost", "loopback_ext", 2001);
    // The engine also accepts a matching subject CN, so the CN must not name the loopback host either.
    wrongHostServer_ = makeServer(dir, "server-wrong-host", trustedCa_, "gateway.invalid", "elsewhere_ext", 1002);
    // The CN matches localhost but the only subjectAltName is gateway.invalid, so the outcome of a
    // host check depends on which of them is consulted.
    commonNameLocalhostNamesElsewhere_ =
        makeServer(dir, "server-cn-localhost-san-elsewhere", trustedCa_, "localhost", "dns_elsewhere_ext", 1003);
    commonNameAddressNamesElsewhere_ =
        makeServer(dir, "server-cn-address-san-elsewhere", trustedCa_, "127.0.0.1", "dns_elsewhere_ext", 1004);
    commonNameLocalhostAddressOnly_ =
        makeServer(dir, "server-cn-localhost-san-address", trustedCa_, "localhost", "address_only_ext", 1005);
    commonNameLocalhostOnly_ = makeServer(dir, "server-cn-localhost-no-san", trustedCa_, "localhost", "no_names_ext", 1006);
    // The extensions cover the loopback names, so a host check can succeed; what it lacks is an
    // issuer the client trusts.
    selfSignedWithHostileName_ = makeSelfSigned(dir, "server-hostile-name", kHostileCommonName, "loopback_ext");
    otherCaHashedDirectory_ = makeHashedDirectory(dir / "other-ca-dir", otherCa_);
}

TestCertificates::~TestCertificates()
{
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
}

TestCertificates const& TestCertificates::instance()
{
    // The language guarantees that concurrent first calls build this once. If the constructor
    // throws, the next call tries again.
    static TestCertificates const certificates;
    return certificates;
}

// The path is relative and resolved at each use, so changing the working directory between
// installing and removing would address a different file.
std::string const& TestCertificates::installedCaPath()
{
    static std::string const path = "./certs/cacert.pem";
    return path;
}

void TestCertificates::installCaFile() const { installCaFile(trustedCa_.certificate); }

void TestCertificates::installCaFile(std::string const& caCertificate)
{
    fs::path const target(installedCaPath());
    fs::create_directories(target.parent_path());
    // Without overwrite_existing the copy would fail when a CA file is already there, and a test
    // could not swap one CA for another.
    fs::copy_file(caCertificate, target, fs::copy_options::overwrite_existing);
}

void TestCertificates::removeInstalledCaFile()
{
    std::error_code ignored;
    // A missing file is not an error here, so this may be called whether or not a CA was
    // installed. The certs directory stays.
    fs::remove(installedCaPath(), ignored);
}

} // namespace loopback
