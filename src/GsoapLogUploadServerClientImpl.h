#pragma once

#include "ILogUploadServerClient.h"

#include <IExternalCommunicationsManager.h>

#include <ServerClientBlobClientProxy.h>

#include <string>

namespace ServerClient
{

// The upload client's working part: one engine context, every exchange released once its
// answer is converted. Throws what GsoapLogUploadServerClient says its operations throw.
class GsoapLogUploadServerClientImpl : public ILogUploadServerClient
{
public:
    GsoapLogUploadServerClientImpl(ExternalCommunications::IExternalCommunicationsManager& manager,
                                   std::string const& endpoint);
    ~GsoapLogUploadServerClientImpl() override;
    // The engine context and the endpoint pointer inside it cannot be shared.
    GsoapLogUploadServerClientImpl(GsoapLogUploadServerClientImpl const&) = delete;
    GsoapLogUploadServerClientImpl& operator=(GsoapLogUploadServerClientImpl const&) = delete;

    bool connect() override;
    void disconnect() override;
    LogEntryDataUploadResponse uploadLogEntryData(LogUploadDetails const& details,
                                                  MerchantStoreSignature const& signature) override;
    PrognosticDataUploadResponse uploadPrognosticData(PrognosticUploadDetails const& details,
                                                      MerchantStoreSignature const& signature) override;

    // For diagnostics: the engine context, e.g. to watch its memory.
    soap const* engineContext() const { return proxy.soap; }

private:
    ExternalCommunications::IExternalCommunicationsManager& communicationsManager;
    // Declared before the proxy, which keeps only a pointer to its text.
    std::string const endpoint;
    ServerClientBlob::ClientProxy proxy;
};

} // namespace ServerClient
