// This terminal's logger, as the library calls it: its threshold lets every statement through,
// and every statement goes to the terminal's own log book.
#include "TerminalLogBook.h"

#include <Log.h>

#include <boost/exception/diagnostic_information.hpp>

LogConfig& GetGlobalLogConfig()
{
    static LogConfig config{LOG_TRACE};
    return config;
}

EntryWrapper<LogEntry> LOG(LogLevel level)
{
    return EntryWrapper<LogEntry>(&terminal::TerminalLogBook::instance(), std::make_unique<LogEntry>(level));
}

int LogException(std::string const& scope, int line, std::exception const& exception)
{
    LOG(LOG_ERROR) << "exception in " << scope << " (" << line << "): " << exception.what();
    return 0;
}

int LogException(std::string const& scope, int line, boost::exception const& exception)
{
    LOG(LOG_ERROR) << "exception in " << scope << " (" << line << "): " << boost::diagnostic_information(exception);
    return 0;
}

int LogGsoapError(soap*, int errorCode)
{
    LOG(LOG_ERROR) << "engine error " << errorCode;
    return 0;
}

LogLevel stringToLogLevel(std::string const& text)
{
    if (text == "TRACE")
        return LOG_TRACE;
    if (text == "DEBUG")
        return LOG_DEBUG;
    if (text == "WARNING")
        return LOG_WARNING;
    if (text == "ERROR")
        return LOG_ERROR;
    return LOG_INFO;
}
