#pragma once

#include "ILogSink.h"

#include <ostream>

// Writes each statement as one line "[level] text" to a stream (the demo uses stdout).
class StreamLogSink : public ILogSink
{
public:
    explicit StreamLogSink(std::ostream& out) : out_(out) {}
    void accept(std::unique_ptr<LogEntry>& entry) override;

private:
    std::ostream& out_;
};
