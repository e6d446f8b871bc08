#pragma once

#include "IServerClient.h"
#include "LogEntryDataUploadResponse.h"
#include "LogUploadDetails.h"
#include "PrognosticDataUploadResponse.h"
#include "PrognosticUploadDetails.h"

#include <MerchantStoreSignature.h>

namespace ServerClient
{

// The remote storage service: one log entry, or a device's prognostic values, per call. The
// operations report the service's answer in their result. The online client catches no
// exception: besides std::bad_alloc, a call may pass on std::runtime_error from the UTC clock
// ("could not convert calendar time to UTC time") or from the JSON writer ("rapidjson
// assertion failure: ..."), and whatever the host's own functions and communications manager
// throw (its header has the list). The offline client throws nothing.
class ILogUploadServerClient : public IServerClient
{
public:
    ~ILogUploadServerClient() override {}
    bool connect() override = 0;
    void disconnect() override = 0;
    virtual LogEntryDataUploadResponse uploadLogEntryData(LogUploadDetails const& details,
                                                          MerchantStoreSignature const& signature) = 0;
    virtual PrognosticDataUploadResponse uploadPrognosticData(PrognosticUploadDetails const& details,
                                                              MerchantStoreSignature const& signature) = 0;
};

} // namespace ServerClient
