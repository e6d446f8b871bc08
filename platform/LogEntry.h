#pragma once

#include "LogLevel.h"

#include <sstream>
#include <string>

// One log statement being written: the level it was started at and the text streamed into it.
class LogEntry
{
public:
    explicit LogEntry(LogLevel level) : level_(level) { stream_.imbue(std::locale::classic()); }

    LogLevel level() const { return level_; }
    std::ostream& stream() { return stream_; }
    std::string text() const { return stream_.str(); }

private:
    LogLevel level_;
    std::ostringstream stream_;
};
