#pragma once

#include "ILogSink.h"
#include "LogLevel.h"

#include <string>
#include <vector>

// Keeps every statement for inspection; installs itself as the global sink for its lifetime
// and sets the threshold it is given, restoring both afterwards.
class CapturingLogSink : public ILogSink
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    explicit CapturingLogSink(LogLevel threshold = LOG_TRACE);
    ~CapturingLogSink() override;
    CapturingLogSink(CapturingLogSink const&) = delete;
    CapturingLogSink& operator=(CapturingLogSink const&) = delete;

    void accept(std::unique_ptr<LogEntry>& entry) override;

    std::vector<Line> const& lines() const { return lines_; }
    // Whether some line contains the text (at the given level, when one is given).
    bool contains(std::string const& text) const;
    bool contains(std::string const& text, LogLevel level) const;
    std::size_t count(std::string const& text) const;
    // Where the first line containing the text stands; lines().size() when none does.
    std::size_t firstLineWith(std::string const& text) const;
    std::string joined() const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    ILogSink* previousSink_;
    LogLevel previousThreshold_;
};
