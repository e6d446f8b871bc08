#pragma once

#include "ILogSink.h"

#include <memory>
#include <ostream>
#include <utility>

// The handle of one log statement. Text is streamed into it; the statement is handed to the
// sink when the handle goes away, so a whole line reaches the sink at once.
template <typename Entry>
class EntryWrapper
{
public:
    EntryWrapper(ILogSink* sink, std::unique_ptr<Entry> entry) : sink_(sink), entry_(std::move(entry)) {}
    EntryWrapper(EntryWrapper&& other) noexcept : sink_(other.sink_), entry_(std::move(other.entry_)) {}
    EntryWrapper(EntryWrapper const&) = delete;
    EntryWrapper& operator=(EntryWrapper const&) = delete;
    EntryWrapper& operator=(EntryWrapper&&) = delete;

    ~EntryWrapper()
    {
        if (!entry_)
            return;
        if (sink_)
        {
            std::unique_ptr<Entry> holder = std::move(entry_);
            // Logging must never change the caller's flow, and this runs in a destructor.
            try
            {
                sink_->accept(holder);
            }
            catch (...)
            {
            }
            // Anything the sink did not take is released here with the holder.
        }
        entry_.reset();
    }

    template <typename T>
    EntryWrapper& operator<<(T const& value)
    {
        if (entry_)
            entry_->stream() << value;
        return *this;
    }

    EntryWrapper& operator<<(std::ostream& (*manipulator)(std::ostream&))
    {
        if (entry_)
            entry_->stream() << manipulator;
        return *this;
    }

    bool hasEntry() const { return static_cast<bool>(entry_); }

private:
    ILogSink* sink_;
    std::unique_ptr<Entry> entry_;
};
