// A minimal terminal host: runs each of the library's services once on a sample payment, with
// the offline client and (given its endpoint) the online one, and prints what the library
// answered with the library's own log lines.
//
//   demo_terminal_host [--endpoint URL] [--settlement-endpoint URL] [--tokenization-endpoint URL]
//                      [--summary-endpoint URL] [--upload-endpoint URL]
//                      [--merchant-key KEY] [--store-id N] [--key-id N]
//
// --endpoint is the authorization service's. The CA that signs the gateways' certificates must
// be in ./certs/cacert.pem, relative to the working directory.
#include "DemoHost.h"
#include "SamplePayment.h"

#include <ServerClientBlobVersion.h>

#include <Log.h>
#include <StreamLogSink.h>

#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

namespace
{
void parse(int argc, char** argv, DemoHost& host)
{
    std::map<std::string, std::string> const endpointOptions = {
        {"--endpoint", "authorization"},        {"--settlement-endpoint", "settlement"},
        {"--tokenization-endpoint", "tokenization"}, {"--summary-endpoint", "summary"},
        {"--upload-endpoint", "upload"}};
    for (int i = 1; i + 1 < argc; i += 2)
    {
        std::string const name = argv[i];
        std::string const value = argv[i + 1];
        if (auto const service = endpointOptions.find(name); service != endpointOptions.end())
            host.endpoints[service->second] = value;
        else if (name == "--merchant-key")
            host.signature.key = value;
        else if (name == "--store-id")
            host.signature.merchantStoreId = std::stoi(value);
        else if (name == "--key-id")
            host.signature.merchantSignatureKeyId = std::stoi(value);
        else
            throw std::invalid_argument("unknown option " + name);
    }
    if (argc % 2 == 0)
        throw std::invalid_argument(std::string("option without a value: ") + argv[argc - 1]);
}
} // namespace

int main(int argc, char** argv)
{
    DemoHost host;
    try
    {
        parse(argc, argv, host);
    }
    catch (std::exception const& e)
    {
        std::cerr << "demo_terminal_host: " << e.what() << '\n';
        return 2;
    }

    StreamLogSink sink(std::cout);
    SetGlobalLogSink(&sink);
    GetGlobalLogConfig().threshold = LOG_DEBUG;

    std::cout << "ServerClientBlob version: " << getServerClientBlobVersion() << '\n';
    host.payment = makeSamplePayment();

    bool succeeded = demoAuthorization(host);
    succeeded = demoTokenization(host) && succeeded;
    succeeded = demoSettlement(host) && succeeded;
    succeeded = demoTransactionSummary(host) && succeeded;
    succeeded = demoUpload(host) && succeeded;

    SetGlobalLogSink(nullptr);
    return succeeded ? 0 : 1;
}
