// A minimal terminal host: authorizes one sample EFT payment online and prints what the
// library answered, with the library's own log lines.
//
//   demo_terminal_host [--endpoint URL] [--merchant-key KEY] [--store-id N] [--key-id N]
//
// Without --endpoint only the offline client runs. The CA that signs the gateway's certificate
// must be in ./certs/cacert.pem, relative to the working directory.
#include "SamplePayment.h"

#include <GsoapAuthorizationServerClient.h>
#include <ServerClientBlobVersion.h>
#include <SpuriousAuthorizationServerClient.h>

#include <IExternalCommunicationsManager.h>
#include <Log.h>
#include <StreamLogSink.h>

#include <iostream>
#include <memory>
#include <string>

namespace
{
// The terminal's link is always up in the demo; the manager just says what it is asked.
class DemoCommunicationsManager : public ExternalCommunications::IExternalCommunicationsManager
{
public:
    bool connect() override
    {
        std::cout << "[comms] connect\n";
        return true;
    }
    bool connectForUpload() override { return connect(); }
    void disconnect() override { std::cout << "[comms] disconnect\n"; }
    void reportFailure(int reason) override { std::cout << "[comms] failure reported (" << reason << ")\n"; }
};

struct Options
{
    std::string endpoint;
    MerchantStoreSignature signature{3456, 12, "demo-merchant-key"};
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        std::string const name = argv[i];
        std::string const value = argv[i + 1];
        if (name == "--endpoint")
            options.endpoint = value;
        else if (name == "--merchant-key")
            options.signature.key = value;
        else if (name == "--store-id")
            options.signature.merchantStoreId = std::stoi(value);
        else if (name == "--key-id")
            options.signature.merchantSignatureKeyId = std::stoi(value);
        else
            throw std::invalid_argument("unknown option " + name);
    }
    return options;
}

void printResult(std::string const& title, TransactionProcessor::Payments::ElectronicFundsTransfer::AuthorizationResult const& result)
{
    std::cout << title << '\n'
              << "  outcome:          " << (result.hasError() ? "FAILED" : "APPROVED") << '\n'
              << "  error code:       " << result.getErrorCode() << '\n'
              << "  error message:    " << result.getErrorMessage() << '\n'
              << "  response code:    " << result.getResponseCode() << '\n'
              << "  auth code:        " << result.getAuthorizationCode() << '\n'
              << "  display text:     " << result.getCardAcceptorDisplayData() << '\n';
    if (auto const card = result.getCardDetails())
        std::cout << "  card:             " << card->getStarredPrimaryAccountNumber() << '\n';
    if (auto const channel = result.getPaymentChannelDetails())
        std::cout << "  STAN:             " << channel->getSystemTraceAuditNumber() << '\n';
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    try
    {
        options = parse(argc, argv);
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
    auto const payment = makeSamplePayment();

    ServerClient::SpuriousAuthorizationServerClient offline;
    printResult("Offline client (connect() = " + std::string(offline.connect() ? "true" : "false") + "):",
                offline.authorize(payment, options.signature));

    if (options.endpoint.empty())
        return 0;

    DemoCommunicationsManager manager;
    ServerClient::GsoapAuthorizationServerClient online(manager, options.endpoint);
    online.connect();
    auto const result = online.authorize(payment, options.signature);
    online.disconnect();
    printResult("Online authorization at " + options.endpoint + ":", result);
    SetGlobalLogSink(nullptr);
    return result.hasError() ? 1 : 0;
}
