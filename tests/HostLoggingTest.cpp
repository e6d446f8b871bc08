/*
 * Checks the logging macros and the wrapper that carries an entry to the global sink: which
 * statements are evaluated, and that an entry is delivered once. A statement below the sink's
 * threshold must not evaluate its operands; one above it hands its entry over when the wrapper
 * ends.
 */
#include "LogMacros.h"

#include <CapturingLogSink.h>
#include <Log.h>

#include <gtest/gtest.h>

namespace
{
// Counts how often a statement's text was evaluated, to show filtered statements cost nothing.
int evaluations = 0;
int expensive()
{
    ++evaluations;
    return 42;
}

// A sink that takes the entry out of the holder, as a buffering host sink would.
class TakingSink : public ILogSink
{
public:
    void accept(std::unique_ptr<LogEntry>& entry) override
    {
        ++accepted;
        kept.push_back(std::move(entry));
    }
    int accepted = 0;
    std::vector<std::unique_ptr<LogEntry>> kept;
};
} // namespace

TEST(HostLogging, StatementBelowThresholdIsNeverStarted)
{
    CapturingLogSink sink(LOG_INFO);
    // The counter is global, so an earlier run in the same process would otherwise show up in the
    // count.
    evaluations = 0;
    SC_LOG(LOG_DEBUG) << "hidden " << expensive();
    SC_LOG(LOG_INFO) << "shown " << expensive();
    EXPECT_EQ(evaluations, 1);
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_EQ(sink.lines()[0].text, "shown 42");
    EXPECT_EQ(sink.lines()[0].level, LOG_INFO);
}

TEST(HostLogging, ThresholdFourSilencesEveryLibraryLevel)
{
    CapturingLogSink sink(LOG_ERROR);
    for (int level = 0; level <= 3; ++level)
        SC_LOG(level) << "level " << level;
    EXPECT_TRUE(sink.lines().empty());
}

TEST(HostLogging, WrapperHandsTheEntryToTheSinkExactlyOnce)
{
    TakingSink sink;
    ILogSink* const previous = GetGlobalLogSink();
    SetGlobalLogSink(&sink);
    {
        // The inner block ends both wrappers while the sink is still installed. After the move
        // only the second holds the entry; if the first kept it, the sink would be called twice.
        auto statement = LOG(LOG_WARNING);
        statement << "value " << 7;
        auto moved = std::move(statement);
        EXPECT_FALSE(statement.hasEntry());
    }
    // Restored before the checks, because a failing ASSERT returns early and would leave the
    // global pointer on a destroyed local sink.
    SetGlobalLogSink(previous);

    EXPECT_EQ(sink.accepted, 1);
    ASSERT_EQ(sink.kept.size(), 1u);
    EXPECT_EQ(sink.kept[0]->text(), "value 7");
}

TEST(HostLogging, WrapperWithoutSinkOrEntryEndsQuietly)
{
    { EntryWrapper<LogEntry> noSink(nullptr, std::make_unique<LogEntry>(LOG_INFO)); noSink << "dropped"; }
    { EntryWrapper<LogEntry> noEntry(GetGlobalLogSink(), nullptr); noEntry << "nothing"; }
    // Getting here without a crash is the result.
    SUCCEED();
}

TEST(HostLogging, ExceptionReportsNameScopeAndLine)
{
    CapturingLogSink sink;
    LogException("SocketEftAuthorizationServerClient::authorize", 123, std::runtime_error("boom"));
    EXPECT_TRUE(sink.contains("SocketEftAuthorizationServerClient::authorize:123"));
    EXPECT_TRUE(sink.contains("boom"));
}
