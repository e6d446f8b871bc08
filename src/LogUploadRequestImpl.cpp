/*
 * Fills the request state from the details and prints it as one compact JSON object. The object is
 * built in a local document and reaches the stream only once complete.
 */
#include "LogUploadRequestImpl.h"

#include "AuthenticationDetailsJson.h"
#include "JsonForm.h"

namespace ServerClient
{

LogUploadRequestImpl::LogUploadRequestImpl(LogUploadDetails const& details)
    : paymentChannelId(details.getPaymentChannelId()), logEntry(details.getLogEntry())
{
}

// The texts are copied into the allocator's pool while the member names, being literals, are only
// referenced. The returned value must not outlive the document that owns the allocator.
rapidjson::Value serializeLogEntry(SerializedEntryData const& entry,
                                   rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("Created", rapidjson::Value(entry.created, allocator), allocator);
    object.AddMember("EntryType", rapidjson::Value(entry.entryType, allocator), allocator);
    object.AddMember("SerializedEntry", rapidjson::Value(entry.serializedEntry, allocator), allocator);
    return object;
}

// Members appear in the order they are added. One allocator serves the nested objects too, since
// RapidJSON moves them into the document without copying.
std::ostream& operator<<(std::ostream& out, LogUploadRequestImpl const& request)
{
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    document.AddMember("SendAttempt", request.getSendAttempt(), allocator);
    document.AddMember("PaymentChannelId", request.getPaymentChannelId(), allocator);
    document.AddMember("AuthenticationDetails", serializeAuthenticationDetails(request.getAuthDetails(), allocator),
                       allocator);
    document.AddMember("LogEntry", serializeLogEntry(request.getLogEntry(), allocator), allocator);
    return writeCompactJson(out, document);
}

} // namespace ServerClient
