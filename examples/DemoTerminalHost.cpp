// A minimal terminal host: runs each of the library's services once on a sample payment, with
// the offline client and (given its endpoint) the online one, and prints what the library
// answered with the library's own log lines. `demo_terminal_host --help` gives the options.
//
// --endpoint is the authorization service's. The CA that signs the gateways' certificates must
// be in ./certs/cacert.pem, relative to the working directory.
//
// Exits with 0 when every online call succeeded, 1 when one failed (naming the services on
// standard error), 2 for options it cannot use.
#include "CommandLine.h"
#include "DemoHost.h"
#include "SamplePayment.h"

#include <ServerClientBlobVersion.h>

#include <Log.h>
#include <StreamLogSink.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace
{
void printUsage(std::ostream& out)
{
    MerchantStoreSignature const defaults = DemoHost().signature;
    out << "usage: demo_terminal_host [--endpoint URL] [--tokenization-endpoint URL] [--settlement-endpoint URL]\n"
           "                          [--summary-endpoint URL] [--upload-endpoint URL]\n"
           "                          [--merchant-key KEY] [--store-id N] [--key-id N] [--help]\n"
           "\n"
           "Runs every service once on a sample payment with its offline client and, for each service\n"
           "given an endpoint (--endpoint is the authorization service's), with its online client.\n"
           "Options may come in any order. Without --merchant-key, --store-id and --key-id it signs\n"
           "with the merchant key "
        << defaults.key << ", store id " << defaults.merchantStoreId << " and key id "
        << defaults.merchantSignatureKeyId
        << ".\n"
           "The gateways' CA certificate is read from ./certs/cacert.pem, relative to the working\n"
           "directory.\n";
}

// False when the usage was asked for.
bool parse(int argc, char** argv, DemoHost& host)
{
    std::map<std::string, std::string> const endpointOptions = {
        {"--endpoint", "authorization"},        {"--settlement-endpoint", "settlement"},
        {"--tokenization-endpoint", "tokenization"}, {"--summary-endpoint", "summary"},
        {"--upload-endpoint", "upload"}};
    for (int i = 1; i < argc; i += 2)
    {
        std::string const name = argv[i];
        if (name == "--help" || name == "-h")
            return false;
        auto const service = endpointOptions.find(name);
        if (service == endpointOptions.end() && name != "--merchant-key" && name != "--store-id" &&
            name != "--key-id")
            throw UsageError("unknown option " + name);
        std::string const value = optionValue(argc, argv, i);
        if (service != endpointOptions.end())
            host.endpoints[service->second] = value;
        else if (name == "--merchant-key")
            host.signature.key = value;
        else if (name == "--store-id")
            host.signature.merchantStoreId = wholeNumber(name, value);
        else
            host.signature.merchantSignatureKeyId = wholeNumber(name, value);
    }
    return true;
}

// The services whose online call failed, in the order they ran.
std::vector<std::string> runServices(DemoHost& host)
{
    std::pair<char const*, bool (*)(DemoHost&)> const services[] = {
        {"authorization", demoAuthorization}, {"tokenization", demoTokenization}, {"settlement", demoSettlement},
        {"summary", demoTransactionSummary},  {"upload", demoUpload}};
    std::vector<std::string> failed;
    for (auto const& [name, demo] : services)
        if (!demo(host))
            failed.push_back(name);
    return failed;
}
} // namespace

int main(int argc, char** argv)
{
    DemoHost host;
    try
    {
        if (!parse(argc, argv, host))
        {
            printUsage(std::cout);
            return 0;
        }
    }
    catch (UsageError const& e)
    {
        std::cerr << "demo_terminal_host: " << e.what() << " (--help lists the options)\n";
        return 2;
    }

    StreamLogSink sink(std::cout);
    SetGlobalLogSink(&sink);
    GetGlobalLogConfig().threshold = LOG_DEBUG;

    std::cout << "ServerClientBlob version: " << getServerClientBlobVersion() << '\n';
    host.payment = makeSamplePayment();
    std::vector<std::string> const failed = runServices(host);

    SetGlobalLogSink(nullptr);
    if (failed.empty())
        return 0;
    std::cerr << "demo_terminal_host: the online call failed for:";
    for (std::string const& service : failed)
        std::cerr << ' ' << service;
    std::cerr << " (the library's log lines above say why)\n";
    return 1;
}
