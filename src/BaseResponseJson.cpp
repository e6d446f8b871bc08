#include "BaseResponseJson.h"

#include "CompactJson.h"

namespace ServerClient
{

std::ostream& writeBaseResponseJson(std::ostream& out, char const* className,
                                    TransactionProcessor::Payments::AuthorizationBaseResponseMessage const& response)
{
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    rapidjson::Value fields(rapidjson::kObjectType);
    fields.AddMember("Reference", rapidjson::Value(response.getMerchantPaymentReference(), allocator), allocator);
    fields.AddMember("ErrorCode", response.getErrorCode(), allocator);
    fields.AddMember("ErrorMessage", rapidjson::Value(response.getErrorMessage(), allocator), allocator);
    fields.AddMember("ResponseTime", response.getResponseTime(), allocator);
    document.AddMember(rapidjson::StringRef(className), fields, allocator);
    return writeCompactJson(out, document);
}

} // namespace ServerClient
