/*
 * Provides the process-wide sink and configuration, and the helpers that log exceptions and gSOAP
 * faults. LOG binds an entry to the sink current at that moment; when the handle dies at the end
 * of the statement, the finished line goes out.
 */
#include "Log.h"

#include "ILogSink.h"
#include "StreamLogSink.h"

#include <stdsoap2.h>

#include <boost/exception/diagnostic_information.hpp>

#include <iostream>
#include <sstream>

namespace
{
StreamLogSink& defaultSink()
{
    static StreamLogSink sink(std::cerr);
    return sink;
}

ILogSink*& currentSink()
{
    static ILogSink* sink = &defaultSink();
    return sink;
}

// A level equal to the threshold still passes.
bool enabled(LogLevel level) { return GetGlobalLogConfig().threshold <= level; }
} // namespace

LogConfig& GetGlobalLogConfig()
{
    static LogConfig config;
    return config;
}

ILogSink* GetGlobalLogSink() { return currentSink(); }
// Stores only the raw pointer, so the sink must outlive its use here.
void SetGlobalLogSink(ILogSink* sink) { currentSink() = sink; }

EntryWrapper<LogEntry> LOG(LogLevel level)
{
    return EntryWrapper<LogEntry>(currentSink(), std::make_unique<LogEntry>(level));
}

int LogException(std::string const& scope, int line, std::exception const& exception)
{
    if (enabled(LOG_ERROR))
        LOG(LOG_ERROR) << scope << ":" << line << " exception: " << exception.what();
    return 0;
}

int LogException(std::string const& scope, int line, boost::exception const& exception)
{
    if (enabled(LOG_ERROR))
        LOG(LOG_ERROR) << scope << ":" << line << " exception: " << boost::diagnostic_information(exception);
    return 0;
}

int LogGsoapError(soap* context, int errorCode)
{
    if (!enabled(LOG_ERROR))
        return 0;
    // Without a context the fault text stays empty, but the error code is still logged.
    std::ostringstream fault;
    if (context)
        soap_stream_fault(context, fault);
    LOG(LOG_ERROR) << "gSOAP error " << errorCode << ": " << fault.str();
    return 0;
}

LogLevel stringToLogLevel(std::string const& text)
{
    static const std::pair<const char*, LogLevel> names[] = {
        {"TRACE", LOG_TRACE}, {"DEBUG", LOG_DEBUG}, {"INFO", LOG_INFO},
        {"WARNING", LOG_WARNING}, {"ERROR", LOG_ERROR}, {"NONE", LOG_NONE}};
    for (auto const& [name, level] : names)
        if (text == name)
            return level;
    // Unknown names fall back to INFO; matching is exact, so "debug" gives INFO too.
    return LOG_INFO;
}
