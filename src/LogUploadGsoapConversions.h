#pragma once

#include "LogUploadRequest.h"
#include "LogUploadResponse.h"
#include "PrognosticUploadRequest.h"
#include "PrognosticUploadResponse.h"
#include "ServerClientBlobH.h"

#include <EntryType.h>
#include <LogLevel.h>
#include <PrognosticType.h>
#include <PrognosticValues.h>
#include <SerializedEntryData.h>

#include <ctime>
#include <map>
#include <string>
#include <utility>

// The upload requests as wire messages in a given engine context, and the wire answers as
// upload responses. Every value a wire member points to is copied into the context, so nothing
// refers back to the request, the parsed entry or the host's data afterwards. A failed engine
// allocation throws std::bad_alloc; whatever the host's conversions throw passes through.
namespace ServerClient
{

// The Log body: authentication details, payment channel and the entry. No Reference and no
// SendAttempt, whatever the attempt.
ServerClientBlob::_Services__Log* createLogUploadGsoapRequest(LogUploadRequest const& request, soap* context);

// The wire entry read from the host's XML: the children of the "LogEntry" element, EntryType
// always "LogEntry". An entry the library cannot read (not XML, or no "LogEntry" element) is
// still sent whole: its raw text goes out as LogText. A parse failure is logged at level 2 with
// pugixml's description and the offset, never with the entry's content.
ServerClientBlob::LoggingLogAgent__LogEntry* createGsoapClone(SerializedEntryData const& entry, soap* context);

// Host levels 0 to 3 as Debug, Normal, Error and Alert; any other level gives null and a
// level-3 line.
ServerClientBlob::LoggingLogAgent__LogLevelType* createGsoapClone(LogLevel level, soap* context);

// Whole seconds of the host's reading of an ISO extended time, the entry's Created; null for
// not-a-date-time, and for a time the platform's time_t cannot carry, which is logged at level 2:
// the entry goes out without it.
std::time_t* isoExtendedTimeToTimeTPtr(std::string const& text, soap* context);

// The Prognostic body: authentication details, device id and the entries. No Reference and no
// SendAttempt, whatever the attempt.
ServerClientBlob::_Services__Prognostic* createPrognosticUploadGsoapRequest(PrognosticUploadRequest const& request,
                                                                            soap* context);

// One wire entry per map entry, in ascending order of the kind; entries with nothing to send
// are left out, and null when none is left.
ServerClientBlob::LoggingRemoteStorageMessages__ArrayOfPrognosticEntry* createGsoapClone(
    std::map<prognostics::PrognosticType, PrognosticValues> const& entries, soap* context);

// PrognosticId (0 left out), RecordedDateTime in whole seconds (left out, as for
// not-a-date-time, when the platform's time_t cannot carry it; then logged at level 2), Value
// with its 64 bits kept (0 left out); null when none of the three is set.
ServerClientBlob::LoggingRemoteStorageMessages__PrognosticEntry* createGsoapClone(
    std::pair<prognostics::PrognosticType, PrognosticValues> const& entry, soap* context);

// The host's entry kind as the wire's EntryType text; null for a kind the wire does not know.
std::string* entryTypeToStringPtr(EntryType const& type, soap* context);

// The answer's fields; the host's default response, which reports an error, when the answer
// has no result. A result without ErrorCode is a success.
LogUploadResponse createLogUploadResponse(ServerClientBlob::_Services__LogResponse const& answer);
PrognosticUploadResponse createPrognosticUploadResponse(ServerClientBlob::_Services__PrognosticResponse const& answer);

} // namespace ServerClient
