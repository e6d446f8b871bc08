#pragma once

#include <PrognosticType.h>
#include <PrognosticValues.h>

#include <map>
#include <string>

namespace ServerClient
{

// What the host hands to uploadPrognosticData: a device and its values, at most one per kind.
// The details keep their own copy of the values.
class PrognosticUploadDetails
{
public:
    using Entries = std::map<prognostics::PrognosticType, PrognosticValues>;

    // May throw std::bad_alloc.
    PrognosticUploadDetails(int deviceId, Entries const& prognosticEntries);

    int getDeviceId() const { return deviceId; }
    Entries getPrognosticEntries() const { return prognosticEntries; }
    // Kept for the host only: it reaches neither the request, its JSON form nor the wire.
    std::string getReference() const { return reference; }
    void setReference(std::string const& value) { reference = value; }

private:
    int deviceId;
    Entries prognosticEntries;
    std::string reference;
};

} // namespace ServerClient
