/*
 * Turns the two upload requests into gSOAP message trees and the gateway's answers into upload
 * responses. Each request builder creates a body and a message in the call's engine context, fills
 * in the authentication details and lets a createGsoapClone overload build the payload: a log
 * entry is parsed from its XML text, a prognostic map is walked entry by entry. The context owns
 * all the wire objects, so an exception halfway leaves them to its cleanup. Both answers go
 * through responseFrom.
 */
#include "LogUploadGsoapConversions.h"

#include "AuthenticationDetailsConversion.h"
#include "BaseResponseConversion.h"
#include "GsoapValueConversions.h"
#include "GsoapWireAllocation.h"
#include "LogMacros.h"
#include "UploadValueConversions.h"

#include <CommonFunctions.h>
#include <Log.h>

#include <pugixml.hpp>

namespace ServerClient
{

using namespace ServerClientBlob;

namespace
{

// Shared by both ways a log entry is built and by entryTypeToStringPtr. The element lookup in
// createGsoapClone spells the name itself, so a change here does not alter what is parsed.
char const kLogEntryTypeName[] = "LogEntry";

// The explicit std::string selects that overload of toHeapPtr: for a bare char const* the built-in
// conversion to bool ranks ahead of the one to std::string. An empty text gives null.
std::string* textPtr(char const* text, soap* context) { return toHeapPtr(std::string(text), context); }

// Whatever the entry held reaches the service: a host that is told "stored" discards it.
LoggingLogAgent__LogEntry* unreadableEntry(LoggingLogAgent__LogEntry* wire, SerializedEntryData const& entry,
                                           soap* context)
{
    // The other members keep the null they were created with, so only these two can go out.
    wire->EntryType = textPtr(kLogEntryTypeName, context);
    wire->LogText = toHeapPtr(entry.serializedEntry, context);
    return wire;
}

// Result is deduced from the pointer, so callers name only the response type. Without a result the
// default-constructed response is returned untouched.
template <typename Response, typename Result>
Response responseFrom(Result const* result)
{
    Response response;
    if (result != nullptr)
        copyBaseAnswer(*result, response);
    return response;
}

} // namespace

_Services__Log* createLogUploadGsoapRequest(LogUploadRequest const& request, soap* context)
{
    auto* const body = created(soap_new__Services__Log(context));
    auto* const message = created(soap_new_LoggingRemoteStorageMessages__RemoteLogEntryRequest(context));
    message->AuthenticationDetails = convertToGsoapStructPtr(request.getAuthDetails(), context);
    // A plain member, not a pointer, so it has no "not set" state; the LogUploadDetails
    // constructor throws for a channel below 1.
    message->PaymentChannelId = request.getPaymentChannelId();
    message->LogEntry = createGsoapClone(request.getLogEntry(), context);
    body->request = message;
    return body;
}

LoggingLogAgent__LogEntry* createGsoapClone(SerializedEntryData const& entry, soap* context)
{
    auto* const wire = created(soap_new_LoggingLogAgent__LogEntry(context));
    pugi::xml_document document;
    // load_buffer parses a private copy, so the entry's text stays intact for the raw-text
    // fallbacks below. Text with no element at all, an empty one included, counts as a parse
    // failure too.
    pugi::xml_parse_result const parsed = document.load_buffer(
        entry.serializedEntry.data(), entry.serializedEntry.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
    {
        // The entry may hold anything the terminal logged, so the line says only where and why.
        SC_LOG(2) << "LogUpload Entry XML parse fail: [" << parsed.description() << "], offset: [" << parsed.offset
                  << "]";
        return unreadableEntry(wire, entry, context);
    }
    // With another root element this is a null node. pugixml then answers child_value with "", so
    // the lookups below need no check of their own.
    pugi::xml_node const root = document.child("LogEntry");
    // The returned pointers lead into `document`, which ends with this function; each text must be
    // copied or converted before then.
    auto const text = [&root](char const* name) { return root.child_value(name); };
    // The order of the host conversions is the order in which they may log or throw.
    wire->Created = isoExtendedTimeToTimeTPtr(text("Created"), context);
    wire->DocumentVersion = textPtr(text("DocumentVersion"), context);
    wire->Domain = textPtr(text("Domain"), context);
    wire->EntryType = textPtr(kLogEntryTypeName, context);
    wire->Guid = toHeapPtr(text("Guid"), context);
    wire->IsHighPriority = charPtrToBoolPtr(text("IsHighPriority"), context);
    // Two steps: the host reads the text as its own level, then the overload below checks the
    // number and copies it.
    wire->LogLevel = createGsoapClone(stringToLogLevel(text("LogLevel")), context);
    // Without a LogEntry element every text above is empty: the raw text keeps the entry.
    wire->LogText = root ? textPtr(text("LogText"), context) : toHeapPtr(entry.serializedEntry, context);
    wire->RequestGuid = toHeapPtr(text("RequestGuid"), context);
    wire->Server = textPtr(text("Server"), context);
    wire->Service = textPtr(text("Service"), context);
    wire->ServiceVersion = textPtr(text("ServiceVersion"), context);
    return wire;
}

// The number is carried over unchanged once it lies between Debug and Alert: 2 goes out as Error,
// while 4 is logged and gives null.
LoggingLogAgent__LogLevelType* createGsoapClone(LogLevel const level, soap* context)
{
    return sameNumberInRange<LoggingLogAgent__LogLevelType>(
        level, LoggingLogAgent__LogLevelType__Debug, LoggingLogAgent__LogLevelType__Alert,
        "LogUpload, createGsoapClone::LogLevel out of range = ", context);
}

// Uses carriedTimeTPtr because boostPtimeToTimeTPtr would throw std::out_of_range, and one odd
// time would then stop the whole entry from being sent.
std::time_t* isoExtendedTimeToTimeTPtr(std::string const& text, soap* context)
{
    return carriedTimeTPtr(pTimeFromIsoExtendedString(text), "LogUpload, Created", context);
}

_Services__Prognostic* createPrognosticUploadGsoapRequest(PrognosticUploadRequest const& request, soap* context)
{
    auto* const body = created(soap_new__Services__Prognostic(context));
    auto* const message = created(soap_new_LoggingRemoteStorageMessages__PrognosticRequest(context));
    message->AuthenticationDetails = convertToGsoapStructPtr(request.getAuthDetails(), context);
    message->DeviceId = toHeapPtr(request.getDeviceId(), context);
    // Null for an empty map or one with nothing to send; the body is still built, with the other
    // members alone.
    message->PrognosticEntries = createGsoapClone(request.getPrognosticEntries(), context);
    body->request = message;
    return body;
}

LoggingRemoteStorageMessages__ArrayOfPrognosticEntry* createGsoapClone(
    std::map<prognostics::PrognosticType, PrognosticValues> const& entries, soap* context)
{
    auto* const array = created(soap_new_LoggingRemoteStorageMessages__ArrayOfPrognosticEntry(context));
    // The map's pairs have a const key, so each call receives a temporary pair of the parameter's
    // type. It is gone after the call, which is harmless because the wire entry holds copies in
    // engine memory.
    for (auto const& entry : entries)
        if (auto* const wire = createGsoapClone(entry, context))
            array->PrognosticEntry.push_back(wire);
    if (!array->PrognosticEntry.empty())
        return array;
    // Hands the unused array back at once instead of keeping it until the context is cleaned up.
    soap_delete(context, array);
    return nullptr;
}

LoggingRemoteStorageMessages__PrognosticEntry* createGsoapClone(
    std::pair<prognostics::PrognosticType, PrognosticValues> const& entry, soap* context)
{
    auto* const wire = created(soap_new_LoggingRemoteStorageMessages__PrognosticEntry(context));
    // Kind 0 counts as not set, but does not drop the entry by itself: kind 0 with value 5 still
    // goes out, with Value and without PrognosticId.
    wire->PrognosticId = toHeapPtr(static_cast<int>(entry.first), context);
    wire->RecordedDateTime = carriedTimeTPtr(convertMillisecSinceEpochToPtime(entry.second.getEpoch()),
                                             "PrognosticUpload, RecordedDateTime", context);
    // The cast fixes the overload whatever integer type the host returns, so a value beyond 32
    // bits, such as 5000000000, is not cut.
    wire->Value = toHeapPtr(static_cast<long long>(entry.second.getValue()), context);
    if (wire->PrognosticId || wire->RecordedDateTime || wire->Value)
        return wire;
    soap_delete(context, wire);
    return nullptr;
}

// There is no default label, so a compiler can point out an enumerator that has no case; a number
// outside the enumeration falls through to the null below.
std::string* entryTypeToStringPtr(EntryType const& type, soap* context)
{
    switch (type)
    {
    case EntryType::LogEntry:
        return textPtr(kLogEntryTypeName, context);
    case EntryType::StatEntry:
        return textPtr("StatEntry", context);
    case EntryType::TraceEntry:
        return textPtr("TraceEntry", context);
    }
    return nullptr;
}

LogUploadResponse createLogUploadResponse(_Services__LogResponse const& answer)
{
    return responseFrom<LogUploadResponse>(answer.LogResult);
}

PrognosticUploadResponse createPrognosticUploadResponse(_Services__PrognosticResponse const& answer)
{
    return responseFrom<PrognosticUploadResponse>(answer.PrognosticResult);
}

} // namespace ServerClient
