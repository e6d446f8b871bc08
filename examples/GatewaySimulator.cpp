// A stand-in for the payment gateway's authorization service on loopback, for demos: serves
// HTTPS with a CA it makes itself, checks each request's signature and approves it.
//
//   gateway_simulator --workdir DIR [--url-file FILE] [--merchant-key KEY] [--lifetime SECONDS]
//
// The CA certificate goes to DIR/certs/cacert.pem, where a terminal host started in DIR finds
// it. The service URL is printed (and written to FILE). It stops on SIGINT/SIGTERM or after its
// lifetime (120 s by default), so a forgotten simulator never stays behind.
#include <AuthorizationGatewayService.h>
#include <LoopbackGateway.h>
#include <TestCertificates.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

namespace
{
std::atomic<bool> stopRequested{false};

void requestStop(int) { stopRequested = true; }

struct Options
{
    std::string workdir = ".";
    std::string urlFile;
    std::string merchantKey = "demo-merchant-key";
    int lifetimeSeconds = 120;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        std::string const name = argv[i];
        std::string const value = argv[i + 1];
        if (name == "--workdir")
            options.workdir = value;
        else if (name == "--url-file")
            options.urlFile = value;
        else if (name == "--merchant-key")
            options.merchantKey = value;
        else if (name == "--lifetime")
            options.lifetimeSeconds = std::stoi(value);
        else
            throw std::invalid_argument("unknown option " + name);
    }
    return options;
}
} // namespace

int main(int argc, char** argv)
{
    try
    {
        Options const options = parse(argc, argv);
        std::filesystem::create_directories(options.workdir);
        std::filesystem::current_path(options.workdir);
        loopback::TestCertificates::instance().installCaFile();

        loopback::AuthorizationGatewayService service(options.merchantKey);
        loopback::LoopbackGateway gateway;
        gateway.setHandler([&service](loopback::RecordedRequest const& request) {
            loopback::GatewayReply reply = service.answer(request);
            loopback::SignedRequestFacts const facts = service.seen().back();
            std::cout << "[gateway] " << request.method << " " << request.path() << " SOAPAction "
                      << facts.soapAction << " attempt " << facts.sendAttempt.value_or(0) << ", signature "
                      << (facts.signatureValid ? "valid" : "INVALID") << std::endl;
            return reply;
        });

        std::string const url = gateway.url("/AuthorizationEntryPointService.svc");
        if (!options.urlFile.empty())
            std::ofstream(options.urlFile) << url << '\n';
        std::cout << "[gateway] listening on " << url << std::endl;

        std::signal(SIGINT, requestStop);
        std::signal(SIGTERM, requestStop);
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.lifetimeSeconds);
        while (!stopRequested && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::cout << "[gateway] stopped after " << gateway.requestCount() << " request(s)" << std::endl;
        return 0;
    }
    catch (std::exception const& e)
    {
        std::cerr << "gateway_simulator: " << e.what() << '\n';
        return 1;
    }
}
