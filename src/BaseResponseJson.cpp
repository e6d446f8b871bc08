/*
 * Gathers the common answer fields into one JSON object and leaves the class name around it and
 * the output to writeJsonForm.
 */
#include "BaseResponseJson.h"

#include "JsonForm.h"

namespace ServerClient
{

std::ostream& writeBaseResponseJson(std::ostream& out, char const* className,
                                    TransactionProcessor::Payments::AuthorizationBaseResponseMessage const& response)
{
    rapidjson::Document document;
    auto& allocator = document.GetAllocator();
    rapidjson::Value fields(rapidjson::kObjectType);
    fields.AddMember("Reference", rapidjson::Value(response.getMerchantPaymentReference(), allocator), allocator);
    fields.AddMember("ErrorCode", response.getErrorCode(), allocator);
    fields.AddMember("ErrorMessage", rapidjson::Value(response.getErrorMessage(), allocator), allocator);
    fields.AddMember("ResponseTime", response.getResponseTime(), allocator);
    // The texts in fields live in the document's allocator, so document goes along and must last
    // until the write is done.
    return writeJsonForm(out, className, fields, document);
}

} // namespace ServerClient
