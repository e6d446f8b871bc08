/*
 * Uploads one log entry and a small set of device counters, first through the offline client and
 * then, given an "upload" endpoint, through the online one. The samples are built once and passed
 * unchanged to both clients. Unlike the other demos it makes two calls per client and needs
 * nothing from the host's payment, so its place in the run does not matter.
 */
#include "DemoHost.h"

#include <GsoapLogUploadServerClient.h>
#include <SpuriousLogUpLoadServerClient.h>

#include <iostream>
#include <string>

namespace
{
// One entry of the terminal's log as its logger serializes it.
SerializedEntryData sampleLogEntry()
{
    // The creation time appears twice, as the second field and as Created inside the XML; change
    // both together so that they agree.
    return SerializedEntryData{"LogEntry", "2026-12-27T12:00:05",
                               "<LogEntry>"
                               "<Created>2026-12-27T12:00:05</Created>"
                               "<DocumentVersion>1.0</DocumentVersion>"
                               "<Domain>payments</Domain>"
                               "<Guid>0f8fad5b-d9cb-469f-a165-70867728950e</Guid>"
                               "<IsHighPriority>false</IsHighPriority>"
                               "<LogLevel>Error</LogLevel>"
                               "<LogText>card reader timed out, retried once</LogText>"
                               "<Server>demo-terminal</Server>"
                               "<Service>terminal</Service>"
                               "<ServiceVersion>4.2</ServiceVersion>"
                               "</LogEntry>"};
}

// A device's counters as its prognostics record them: card insertions, printer lines, reboots.
ServerClient::PrognosticUploadDetails::Entries sampleValues()
{
    // Each entry pairs a counter type with a time and a count, so type 1 stands at 15230. Read as
    // milliseconds since 1970 in UTC, the last time is five seconds after the other two and
    // matches the sample log entry's.
    return {{prognostics::PrognosticType(1), PrognosticValues(1798372800000, 15230)},
            {prognostics::PrognosticType(2), PrognosticValues(1798372800000, 88411)},
            {prognostics::PrognosticType(7), PrognosticValues(1798372805000, 3)}};
}

// Takes the response by its base class, so one function prints the answers to both kinds of
// upload.
void printResult(std::string const& title, TransactionProcessor::Payments::AuthorizationBaseResponseMessage const& result)
{
    std::cout << title << '\n'
              << "  outcome:          " << (result.hasError() ? "FAILED" : "STORED") << '\n'
              << "  error code:       " << result.getErrorCode() << '\n'
              << "  error message:    " << result.getErrorMessage() << '\n'
              << "  reference:        " << result.getMerchantPaymentReference() << '\n'
              << "  response time:    " << result.getResponseTime() << '\n';
}
} // namespace

bool demoUpload(DemoHost& host)
{
    ServerClient::LogUploadDetails const log(1, sampleLogEntry());
    ServerClient::PrognosticUploadDetails const prognostics(4711, sampleValues());

    ServerClient::SpuriousLogUpLoadServerClient offline;
    // Connecting in a statement of its own makes sure it happens before the first upload; inside
    // the argument list the order would be unspecified.
    std::string const connected = offline.connect() ? "true" : "false";
    printResult("Offline log upload client (connect() = " + connected + "), log entry:",
                offline.uploadLogEntryData(log, host.signature));
    printResult("Offline log upload client, prognostic values:", offline.uploadPrognosticData(prognostics, host.signature));

    std::string const endpoint = host.endpoint("upload");
    if (endpoint.empty())
        return true;
    ServerClient::GsoapLogUploadServerClient online(host.manager, endpoint);
    online.connect();
    auto const logResult = online.uploadLogEntryData(log, host.signature);
    // Runs even if the log upload failed, and within the same connect and disconnect pair, so both
    // answers are there to print.
    auto const prognosticResult = online.uploadPrognosticData(prognostics, host.signature);
    online.disconnect();
    printResult("Online log upload at " + endpoint + ":", logResult);
    printResult("Online prognostic upload at " + endpoint + ":", prognosticResult);
    // One failed upload is enough to make the whole demo fail, even if the other was stored.
    return !logResult.hasError() && !prognosticResult.hasError();
}
