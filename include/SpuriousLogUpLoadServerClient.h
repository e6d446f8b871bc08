#pragma once

#include "ILogUploadServerClient.h"

namespace ServerClient
{

// Offline stand-in for terminals without a remote storage service: no network, always the
// host's default result. Throws nothing.
class SpuriousLogUpLoadServerClient : public ILogUploadServerClient
{
public:
    SpuriousLogUpLoadServerClient() = default;
    ~SpuriousLogUpLoadServerClient() override = default;

    bool connect() override;
    void disconnect() override;
    LogEntryDataUploadResponse uploadLogEntryData(LogUploadDetails const& details,
                                                  MerchantStoreSignature const& signature) override;
    PrognosticDataUploadResponse uploadPrognosticData(PrognosticUploadDetails const& details,
                                                      MerchantStoreSignature const& signature) override;
};

} // namespace ServerClient
