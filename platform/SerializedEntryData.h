#pragma once

#include <string>

// One entry of the terminal's log as the logger stores it: its kind, when it was made, and
// the whole entry as XML text.
struct SerializedEntryData
{
    std::string entryType;
    std::string created;
    std::string serializedEntry;
};
