#include "AuthenticationDetails.h"

#include <CommonFunctions.h>

#include <string>

namespace ServerClient
{

std::string generateHmac256Signature(AuthenticationDetails const& details, std::string const& merchantKey)
{
    // The gateway recomputes this text byte for byte; std::to_string never groups digits,
    // whatever the host's locale, so 3456 cannot become "3,456".
    std::string const text = std::to_string(details.merchantSignatureKeyId) +
                             formatDateTime(details.requestDateTimeUtc, "%d/%m/%Y %H:%M:%S") + details.requestType +
                             std::to_string(details.merchantStoreId);
    return base64_encode(generateHmac256(text, merchantKey));
}

} // namespace ServerClient
