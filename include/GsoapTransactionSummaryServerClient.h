#pragma once

#include "ITransactionSummaryServerClient.h"

#include <IExternalCommunicationsManager.h>

#include <memory>
#include <string>

namespace ServerClient
{

class GsoapTransactionSummaryServerClientImpl;

// Online transaction summary reporting over the gateway's SOAP service: up to three attempts,
// each stamped and signed anew, while the answer reports an error. The host owns the
// communications manager and keeps it alive as long as the client; the CA file
// ./certs/cacert.pem is read, relative to the working directory, when the client is built.
//
// Nothing is caught on the way: what a call meets leaves it, and no result is returned for it.
// The host's logger, where it is named below, is GetGlobalLogConfig, read before every line, and
// LOG for each line the threshold lets through; what a log sink throws never leaves, since the
// EntryWrapper that hands it the line drops it.
//  - The constructor: std::bad_alloc; whatever the host's gsoap::setGsoapDefaultTimeouts
//    throws; and, when the TLS set-up fails, whatever the host's logger throws for the
//    level-0 line "GsoapTransactionSummaryServerClientImpl SSL error".
//  - submitTransactionSummary: std::bad_alloc; std::runtime_error from the UTC clock ("could
//    not convert calendar time to UTC time") or from RapidJSON ("rapidjson assertion failure:
//    ..." while a final failure is logged); std::out_of_range for a transaction or payment
//    date the platform's time_t cannot carry (the summary is not sent; the refusal is logged
//    first, naming the date) or from the clock's date checks; whatever the host's functions
//    called on the way throw (convertEpochToPtime and common::to_boost_uuid for the records'
//    dates and id; convertPtimeToEpoch for every time that goes out; formatDateTime,
//    generateHmac256 and base64_encode for the signature; the logger, and LogGsoapError for a
//    failed exchange) and whatever the manager's reportFailure throws.
//  - connect() and disconnect(): std::bad_alloc, whatever the host's logger throws for the
//    level-2 line that names the call, and whatever the manager's operation throws.
class GsoapTransactionSummaryServerClient : public ITransactionSummaryServerClient
{
public:
    GsoapTransactionSummaryServerClient(ExternalCommunications::IExternalCommunicationsManager& manager,
                                        std::string const& endpointUrl);
    ~GsoapTransactionSummaryServerClient() override;
    // The implementation owns an engine context, which a copy would share.
    GsoapTransactionSummaryServerClient(GsoapTransactionSummaryServerClient const&) = delete;
    GsoapTransactionSummaryServerClient& operator=(GsoapTransactionSummaryServerClient const&) = delete;

    bool connect() override;
    void disconnect() override;
    // After a final failure the result is a default response (it reports an error); the
    // gateway's last code and message reach only the log.
    TransactionSummarySubmissionResponse
    submitTransactionSummary(const txn_storage::TransactionSummary& summary,
                             const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
                             const std::vector<txn_storage::PaymentReceiptData>& receipts,
                             const MerchantStoreSignature& signature) override;

private:
    std::unique_ptr<GsoapTransactionSummaryServerClientImpl> impl;
};

} // namespace ServerClient
