/*
 * Passes connection and upload calls unchanged to the implementation object it owns, which holds
 * the engine context and does the work.
 */
#include "GsoapLogUploadServerClient.h"

#include "GsoapLogUploadServerClientImpl.h"

namespace ServerClient
{

GsoapLogUploadServerClient::GsoapLogUploadServerClient(ExternalCommunications::IExternalCommunicationsManager& manager,
                                                       std::string const& endpoint)
    : impl(std::make_unique<GsoapLogUploadServerClientImpl>(manager, endpoint))
{
}

// Defaulted here, where the implementation's full type is included: a unique_ptr cannot delete a
// type that is merely declared, so moving this into a header without that include would not
// compile.
GsoapLogUploadServerClient::~GsoapLogUploadServerClient() = default;

bool GsoapLogUploadServerClient::connect() { return impl->connect(); }

void GsoapLogUploadServerClient::disconnect() { impl->disconnect(); }

LogEntryDataUploadResponse GsoapLogUploadServerClient::uploadLogEntryData(LogUploadDetails const& details,
                                                                          MerchantStoreSignature const& signature)
{
    return impl->uploadLogEntryData(details, signature);
}

PrognosticDataUploadResponse GsoapLogUploadServerClient::uploadPrognosticData(PrognosticUploadDetails const& details,
                                                                              MerchantStoreSignature const& signature)
{
    return impl->uploadPrognosticData(details, signature);
}

} // namespace ServerClient
