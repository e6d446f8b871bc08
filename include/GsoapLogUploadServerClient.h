#pragma once

#include "ILogUploadServerClient.h"

#include <IExternalCommunicationsManager.h>

#include <memory>
#include <string>

namespace ServerClient
{

class GsoapLogUploadServerClientImpl;

// Log entries and prognostic values to the remote storage service over its SOAP contract: up
// to three signed attempts per call while the answer reports an error, the server verified
// against ./certs/cacert.pem. The host owns the communications manager and keeps it alive as
// long as the client, and calls connect() and disconnect() itself.
//
// Nothing is caught: what a call meets leaves it, and no result is returned for that call.
// The host's logger, where it is named below, is GetGlobalLogConfig, read before every line, and
// LOG for each line the threshold lets through; what a log sink throws never leaves, since the
// EntryWrapper that hands it the line drops it.
//  - The constructor: std::bad_alloc; whatever the host's gsoap::setGsoapDefaultTimeouts
//    throws; and, when the TLS set-up fails, whatever the host's logger throws for the
//    level-0 line "GsoapLogUploadServerClientImpl SSL error".
//  - uploadLogEntryData: std::bad_alloc; std::runtime_error from the UTC clock ("could not
//    convert calendar time to UTC time") or from the JSON writer ("rapidjson assertion
//    failure: ..."); std::out_of_range from the clock's date checks; whatever the host's
//    functions called on the way throw (formatDateTime, generateHmac256 and base64_encode for
//    the signature; convertPtimeToEpoch for the request time and for Created;
//    pTimeFromIsoExtendedString and stringToLogLevel for the entry's texts; the logger, and
//    LogGsoapError for a failed exchange) and whatever the manager's reportFailure throws. A
//    Created time the platform's time_t cannot carry throws nothing: the entry goes out without
//    it, and a line says so. The details themselves were checked when the host built them
//    (LogUploadDetails throws std::invalid_argument "paymentChannelId").
//  - uploadPrognosticData: the same, with the host's convertMillisecSinceEpochToPtime in place
//    of the entry's conversions (a recorded time the platform's time_t cannot carry is left
//    out in the same way), convertPtimeToEpoch for the recorded times and for the request's
//    JSON form as well, the payment model's operator<< for the line before another attempt,
//    and no manager call.
//  - connect() and disconnect(): std::bad_alloc, whatever the host's logger throws for the
//    level-2 line that names the call, and whatever the manager's operations throw.
class GsoapLogUploadServerClient : public ILogUploadServerClient
{
public:
    GsoapLogUploadServerClient(ExternalCommunications::IExternalCommunicationsManager& manager,
                               std::string const& endpoint);
    ~GsoapLogUploadServerClient() override;
    GsoapLogUploadServerClient(GsoapLogUploadServerClient const&) = delete;
    GsoapLogUploadServerClient& operator=(GsoapLogUploadServerClient const&) = delete;

    // Brings up the link through the manager's upload connection, not the general one.
    bool connect() override;
    void disconnect() override;
    // After a final failure the host receives the default result and the manager is told
    // (reportFailure(0)), unless the service's last code was 99. On success the result carries
    // the service's code, reference and response time, not its message.
    LogEntryDataUploadResponse uploadLogEntryData(LogUploadDetails const& details,
                                                  MerchantStoreSignature const& signature) override;
    // After a final failure the host receives the default result; the manager is never told.
    // On success the result carries the service's code, message, reference and response time.
    PrognosticDataUploadResponse uploadPrognosticData(PrognosticUploadDetails const& details,
                                                      MerchantStoreSignature const& signature) override;

private:
    std::unique_ptr<GsoapLogUploadServerClientImpl> impl;
};

} // namespace ServerClient
