#pragma once

#include "LogLevel.h"

// The process-wide logger settings. The threshold must stay the first field: code built
// against the host tests it directly before starting a statement.
struct LogConfig
{
    LogLevel threshold = LOG_INFO;
};

LogConfig& GetGlobalLogConfig();
