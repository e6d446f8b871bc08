/*
 * Turns the state of an upload request into compact JSON. Each time a request is streamed, a new
 * document is built from the values it holds at that moment, with one object per prognostic entry,
 * and passed to writeCompactJson.
 */
#include "PrognosticUploadRequestImpl.h"

#include "AuthenticationDetailsJson.h"
#include "JsonForm.h"

#include <cstdint>

namespace ServerClient
{

PrognosticUploadRequestImpl::PrognosticUploadRequestImpl(PrognosticUploadDetails const& details)
    : deviceId(details.getDeviceId()), prognosticEntries(details.getPrognosticEntries())
{
}

rapidjson::Value serializePrognosticEntry(PrognosticUploadDetails::Entries::value_type const& entry,
                                          rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator)
{
    rapidjson::Value object(rapidjson::kObjectType);
    // The cast gives RapidJSON a plain 32-bit integer, whatever the type of the entry's key.
    object.AddMember("PrognosticId", static_cast<std::int32_t>(entry.first), allocator);
    object.AddMember("RecordedDateTime", entry.second.getEpoch(), allocator);
    object.AddMember("Value", entry.second.getValue(), allocator);
    return object;
}

std::ostream& operator<<(std::ostream& out, PrognosticUploadRequestImpl const& request)
{
    rapidjson::Document document(rapidjson::kObjectType);
    // Taken by reference, since the memory pool belongs to the document and cannot be copied.
    auto& allocator = document.GetAllocator();
    document.AddMember("SendAttempt", request.sendAttempt, allocator);
    document.AddMember("DeviceId", request.deviceId, allocator);
    document.AddMember("AuthenticationDetails", serializeAuthenticationDetails(request.authDetails, allocator),
                       allocator);
    rapidjson::Value entries(rapidjson::kArrayType);
    for (auto const& entry : request.prognosticEntries)
        entries.PushBack(serializePrognosticEntry(entry, allocator), allocator);
    // AddMember moves the array out of entries, so it must be filled before this. A request
    // without entries still gets the member, as an empty array.
    document.AddMember("PrognosticEntries", entries, allocator);
    return writeCompactJson(out, document);
}

} // namespace ServerClient
