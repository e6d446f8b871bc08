#pragma once

#include <Log.h>

// Starts a log statement only when the host's threshold lets it through, so a filtered
// statement neither allocates nor formats anything.
#define SC_LOG(level)                                                                                                 \
    if (GetGlobalLogConfig().threshold > static_cast<LogLevel>(level))                                                \
    {                                                                                                                 \
    }                                                                                                                 \
    else                                                                                                              \
        LOG(static_cast<LogLevel>(level))
