#include "AuthenticationDetails.h"

#include <CommonFunctions.h>

#include <locale>
#include <sstream>

namespace ServerClient
{

std::string generateHmac256Signature(AuthenticationDetails const& details, std::string const& merchantKey)
{
    // The gateway recomputes this text byte for byte, so a host locale with digit grouping
    // must never turn 3456 into "3,456".
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << details.merchantSignatureKeyId << formatDateTime(details.requestDateTimeUtc, "%d/%m/%Y %H:%M:%S")
         << details.requestType << details.merchantStoreId;
    return base64_encode(generateHmac256(text.str(), merchantKey));
}

} // namespace ServerClient
