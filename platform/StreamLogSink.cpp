/*
 * Prints and flushes each statement at once, leaving the entry with its owner.
 */
#include "StreamLogSink.h"

void StreamLogSink::accept(std::unique_ptr<LogEntry>& entry)
{
    out_ << "[" << static_cast<int>(entry->level()) << "] " << entry->text() << '\n';
    out_.flush();
}
