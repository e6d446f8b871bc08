#pragma once

// The kinds of entry the terminal's logger keeps. Scoped: the logger's statement class is
// already called LogEntry.
enum class EntryType : int
{
    LogEntry = 0,
    StatEntry = 1,
    TraceEntry = 2
};
