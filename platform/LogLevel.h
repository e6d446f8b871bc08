#pragma once

// Numeric severity of a log statement: 0 is the most verbose. The library only ever
// writes levels 0 to 3, so a threshold of 4 or more silences it completely.
enum LogLevel : int
{
    LOG_TRACE = 0,
    LOG_DEBUG = 1,
    LOG_INFO = 2,
    LOG_WARNING = 3,
    LOG_ERROR = 4,
    LOG_NONE = 5
};
