#pragma once

#include "ITransactionSummaryServerClient.h"
#include "TransactionSummaryResponse.h"

#include <IExternalCommunicationsManager.h>

#include <ServerClientBlobClientProxy.h>

#include <string>

namespace ServerClient
{

class TransactionSummaryRequest;

// The online summary client's work: its own engine context, the attempt loop and the host's
// result. Throws what GsoapTransactionSummaryServerClient says it passes on.
class GsoapTransactionSummaryServerClientImpl : public ITransactionSummaryServerClient
{
public:
    GsoapTransactionSummaryServerClientImpl(ExternalCommunications::IExternalCommunicationsManager& manager,
                                            std::string const& endpointUrl);
    ~GsoapTransactionSummaryServerClientImpl() override;
    // A copy of the proxy would share its engine context and the endpoint pointer inside it.
    GsoapTransactionSummaryServerClientImpl(GsoapTransactionSummaryServerClientImpl const&) = delete;
    GsoapTransactionSummaryServerClientImpl& operator=(GsoapTransactionSummaryServerClientImpl const&) = delete;

    bool connect() override;
    void disconnect() override;
    TransactionSummarySubmissionResponse
    submitTransactionSummary(const txn_storage::TransactionSummary& summary,
                             const std::vector<std::reference_wrapper<txn_storage::PaymentSummary>>& payments,
                             const std::vector<txn_storage::PaymentReceiptData>& receipts,
                             const MerchantStoreSignature& signature) override;

    // For diagnostics: the engine context, e.g. to watch its memory.
    soap const* engineContext() const { return proxy.soap; }

private:
    // One exchange of the request as it now stands; `running` is the answer so far, kept when
    // nothing could be sent.
    TransactionSummaryResponse submitOnce(TransactionSummaryRequest const& request,
                                          TransactionSummaryResponse const& running);

    ExternalCommunications::IExternalCommunicationsManager& manager;
    // Declared before the proxy, which keeps only a pointer to its text.
    std::string const endpoint;
    ServerClientBlob::ClientProxy proxy;
};

} // namespace ServerClient
