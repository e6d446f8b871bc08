#pragma once

#include "LogEntry.h"

#include <memory>

// Receives finished log statements. A sink that wants to keep an entry takes it out of the
// holder; whatever it leaves behind is deleted by the caller.
class ILogSink
{
public:
    virtual ~ILogSink() = default;
    virtual void accept(std::unique_ptr<LogEntry>& entry) = 0;
};

// The sink that LOG hands statements to; nullptr drops them.
ILogSink* GetGlobalLogSink();
void SetGlobalLogSink(ILogSink* sink);
