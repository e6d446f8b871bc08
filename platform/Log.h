#pragma once

#include "EntryWrapper.h"
#include "LogConfig.h"
#include "LogEntry.h"
#include "LogLevel.h"

#include <boost/exception/exception.hpp>

#include <exception>
#include <string>

struct soap;

// Starts one statement at the given level. Callers test the threshold first, so that a
// filtered statement costs nothing.
EntryWrapper<LogEntry> LOG(LogLevel level);
inline EntryWrapper<LogEntry> LOG(int level) { return LOG(static_cast<LogLevel>(level)); }

int LogException(std::string const& scope, int line, std::exception const& exception);
int LogException(std::string const& scope, int line, boost::exception const& exception);

// Reports a failed engine exchange: the engine's code and, when the peer sent one, its fault text.
int LogGsoapError(soap* context, int errorCode);

LogLevel stringToLogLevel(std::string const& text);
