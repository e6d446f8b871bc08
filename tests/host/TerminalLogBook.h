#pragma once

#include <ILogSink.h>
#include <LogEntry.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace terminal
{

// This terminal's own log: keeps the text of every finished statement, in order.
class TerminalLogBook : public ILogSink
{
public:
    static TerminalLogBook& instance();

    void accept(std::unique_ptr<LogEntry>& entry) override;
    std::vector<std::string> lines() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace terminal
