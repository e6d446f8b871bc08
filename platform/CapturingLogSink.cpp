/*
 * Records log statements in arrival order so that their text and level can be searched afterwards.
 * Construction diverts the global log to this object, accept() fills lines_, and the queries scan
 * it from the start. Captures may be nested if they are destroyed in reverse order, since each
 * puts back what it found.
 */
#include "CapturingLogSink.h"

#include "LogConfig.h"

#include <algorithm>

// The old sink and threshold are saved in the initializer list, before the body overwrites them.
CapturingLogSink::CapturingLogSink(LogLevel threshold)
    : previousSink_(GetGlobalLogSink()), previousThreshold_(GetGlobalLogConfig().threshold)
{
    SetGlobalLogSink(this);
    GetGlobalLogConfig().threshold = threshold;
}

CapturingLogSink::~CapturingLogSink()
{
    SetGlobalLogSink(previousSink_);
    GetGlobalLogConfig().threshold = previousThreshold_;
}

void CapturingLogSink::accept(std::unique_ptr<LogEntry>& entry)
{
    // Copies what it needs and leaves the entry with the caller.
    lines_.push_back({entry->level(), entry->text()});
}

bool CapturingLogSink::contains(std::string const& text) const
{
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](Line const& line) { return line.text.find(text) != std::string::npos; });
}

bool CapturingLogSink::contains(std::string const& text, LogLevel level) const
{
    return std::any_of(lines_.begin(), lines_.end(), [&](Line const& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

std::size_t CapturingLogSink::count(std::string const& text) const
{
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](Line const& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

std::size_t CapturingLogSink::firstLineWith(std::string const& text) const
{
    auto const first = std::find_if(lines_.begin(), lines_.end(),
                                    [&](Line const& line) { return line.text.find(text) != std::string::npos; });
    return static_cast<std::size_t>(first - lines_.begin());
}

std::string CapturingLogSink::joined() const
{
    std::string all;
    for (auto const& line : lines_)
        all += "[" + std::to_string(line.level) + "] " + line.text + "\n";
    return all;
}
