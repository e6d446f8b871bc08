// A stand-in for the payment gateway's services on loopback, for demos: serves HTTPS with a CA it
// makes itself, hands each request to the operation its SOAP action names, checks the request's
// signature and answers plausibly. `gateway_simulator --help` gives the options.
//
// The CA certificate goes to DIR/certs/cacert.pem, where a terminal host started in DIR finds
// it. The base URL (scheme, host and port; every path is served) is printed and written to FILE.
// It stops on SIGINT/SIGTERM or after its lifetime (120 s by default), so a forgotten simulator
// never stays behind. Exits with 2, writing nothing, for options it cannot use.
#include "CommandLine.h"

#include <AuthorizationGatewayService.h>
#include <LoopbackGateway.h>
#include <RemoteStorageGatewayService.h>
#include <SettlementGatewayService.h>
#include <SummaryGatewayService.h>
#include <TestCertificates.h>
#include <TokenizationGatewayService.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <thread>

namespace
{
std::atomic<bool> stopRequested{false};

void requestStop(int) { stopRequested = true; }

using Handler = std::function<loopback::GatewayReply(loopback::RecordedRequest const&)>;

// One operation of the simulated gateway and what it last read.
struct Operation
{
    Handler handler;
    std::function<loopback::SignedRequestFacts()> lastSeen;
};

// Routes by SOAP action and prints one line per request.
Handler announced(std::map<std::string, Operation> const& operations)
{
    std::map<std::string, Handler> handlers;
    for (auto const& [name, operation] : operations)
        handlers[name] = [name = name, operation = operation](loopback::RecordedRequest const& request) {
            loopback::GatewayReply reply = operation.handler(request);
            loopback::SignedRequestFacts const facts = operation.lastSeen();
            // Not every request numbers its attempts on the wire.
            std::string const attempt =
                facts.sendAttempt ? ", attempt " + std::to_string(*facts.sendAttempt) : std::string();
            std::cout << "[gateway] " << name << " at " << request.path() << attempt << ", signature "
                      << (facts.signatureValid ? "valid" : "INVALID") << std::endl;
            return reply;
        };
    return loopback::routeByOperation(std::move(handlers));
}

struct Options
{
    std::string workdir = ".";
    std::string urlFile;
    std::string merchantKey = "demo-merchant-key";
    int lifetimeSeconds = 120;
};

void printUsage(std::ostream& out)
{
    Options const defaults;
    out << "usage: gateway_simulator [--workdir DIR] [--url-file FILE] [--merchant-key KEY] [--lifetime SECONDS]\n"
           "                         [--help]\n"
           "\n"
           "Serves the gateway's operations (Authorize, Settle, Tokenize, Submit, Log, Prognostic) over\n"
           "HTTPS on 127.0.0.1 at a free port, whatever the path, for a terminal host on this machine.\n"
           "Checks every request's signature, answers it, and prints one line per request.\n"
           "\n"
           "  --workdir DIR       writes the certificate of the CA it makes to DIR/certs/cacert.pem,\n"
           "                      creating or replacing it, where a host started in DIR reads it\n"
           "                      (default: the working directory)\n"
           "  --url-file FILE     writes the base URL, https://127.0.0.1:PORT, to FILE too\n"
           "  --merchant-key KEY  checks the signatures with KEY (default: "
        << defaults.merchantKey
        << ")\n"
           "  --lifetime SECONDS  stops after SECONDS (default: "
        << defaults.lifetimeSeconds
        << "); SIGINT and SIGTERM stop it at once\n"
           "\n"
           "Its keys are made with the openssl command in a temporary directory, removed when it stops.\n";
}

int positiveSeconds(std::string const& option, std::string const& text)
{
    int const seconds = wholeNumber(option, text);
    if (seconds < 1)
        throw UsageError(option + " takes a number of seconds from 1 up, not " + text);
    return seconds;
}

// False when the usage was asked for.
bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; i += 2)
    {
        std::string const name = argv[i];
        if (name == "--help" || name == "-h")
            return false;
        if (name != "--workdir" && name != "--url-file" && name != "--merchant-key" && name != "--lifetime")
            throw UsageError("unknown option " + name);
        std::string const value = optionValue(argc, argv, i);
        if (name == "--workdir")
            options.workdir = value;
        else if (name == "--url-file")
            options.urlFile = value;
        else if (name == "--merchant-key")
            options.merchantKey = value;
        else
            options.lifetimeSeconds = positiveSeconds(name, value);
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    try
    {
        if (!parse(argc, argv, options))
        {
            printUsage(std::cout);
            return 0;
        }
    }
    catch (UsageError const& e)
    {
        std::cerr << "gateway_simulator: " << e.what() << " (--help lists the options)\n";
        return 2;
    }

    try
    {
        // A relative FILE names a file where the simulator was started, not in DIR.
        if (!options.urlFile.empty())
            options.urlFile = std::filesystem::absolute(options.urlFile).string();
        std::filesystem::create_directories(options.workdir);
        std::filesystem::current_path(options.workdir);
        loopback::TestCertificates::instance().installCaFile();

        loopback::AuthorizationGatewayService authorization(options.merchantKey);
        // An issuer's approval of a chip sale with PIN says who approved it and that it checked
        // neither the address nor the card security code. The terminal keeps these findings with
        // the authorization and settles with them; without them the settlement has nothing to
        // carry there.
        loopback::AuthorizationAnswer issuerApproval;
        issuerApproval.authEntity = "CardIssuer";
        issuerApproval.avsHouseNumberResult = "NotChecked";
        issuerApproval.avsPostcodeResult = "NotChecked";
        issuerApproval.cscResult = "NotChecked";
        authorization.answerByDefault(issuerApproval);
        loopback::SettlementGatewayService settlement(options.merchantKey);
        loopback::TokenizationGatewayService tokenization(options.merchantKey);
        loopback::SummaryGatewayService summary(options.merchantKey);
        loopback::RemoteStorageGatewayService remoteStorage(options.merchantKey);
        std::map<std::string, Operation> const operations = {
            {"Authorize", {authorization.handler(), [&] { return authorization.seen().back(); }}},
            {"Settle", {settlement.handler(), [&] { return settlement.seen().back(); }}},
            {"Tokenize", {tokenization.handler(), [&] { return tokenization.seen().back(); }}},
            {"Submit", {summary.handler(), [&] { return summary.seen().back(); }}},
            {"Log", {remoteStorage.log.handler(), [&] { return remoteStorage.log.seen().back(); }}},
            {"Prognostic", {remoteStorage.prognostic.handler(), [&] { return remoteStorage.prognostic.seen().back(); }}},
        };
        loopback::LoopbackGateway gateway;
        gateway.setHandler(announced(operations));

        std::string const url = gateway.url("");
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
