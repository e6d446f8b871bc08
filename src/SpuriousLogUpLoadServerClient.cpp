/*
 * An upload client that sends nothing: connect reports failure and disconnect does nothing. Both
 * uploads ignore the details and signature they are given and return a default-constructed
 * response of their own type, whatever the input.
 */
#include "SpuriousLogUpLoadServerClient.h"

namespace ServerClient
{

bool SpuriousLogUpLoadServerClient::connect() { return false; }

void SpuriousLogUpLoadServerClient::disconnect() {}

LogEntryDataUploadResponse SpuriousLogUpLoadServerClient::uploadLogEntryData(LogUploadDetails const&,
                                                                             MerchantStoreSignature const&)
{
    return LogEntryDataUploadResponse();
}

PrognosticDataUploadResponse SpuriousLogUpLoadServerClient::uploadPrognosticData(PrognosticUploadDetails const&,
                                                                                 MerchantStoreSignature const&)
{
    return PrognosticDataUploadResponse();
}

} // namespace ServerClient
