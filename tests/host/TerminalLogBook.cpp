/*
 * Collects the text of log entries in one process-wide list, which threads append to and copy out
 * under a single mutex.
 */
#include "TerminalLogBook.h"

namespace terminal
{

TerminalLogBook& TerminalLogBook::instance()
{
    static TerminalLogBook book;
    return book;
}

void TerminalLogBook::accept(std::unique_ptr<LogEntry>& entry)
{
    std::lock_guard<std::mutex> const lock(mutex_);
    lines_.push_back(entry->text());
}

std::vector<std::string> TerminalLogBook::lines() const
{
    std::lock_guard<std::mutex> const lock(mutex_);
    return lines_;
}

} // namespace terminal
