#pragma once

namespace bench
{

// What one side of a pair is timed by: the calling thread's CPU time for work that stays on that
// thread, the wall clock for work that waits for the gateway's thread as well.
enum class PairClock
{
    ThreadCpu,
    Wall
};

// The time one side of a pair has spent, summed over the blocks of calls it ran. Read once per
// block, so the clock's own cost (a system call for the thread's CPU time) does not weigh on a
// single short call.
class SideTimer
{
public:
    explicit SideTimer(PairClock clock) : clock_(clock) {}

    // Runs `calls` calls of `step` and counts their time; false as soon as one fails.
    template <typename Step>
    bool timeBlock(int calls, Step& step)
    {
        double const start = now();
        for (int call = 0; call < calls; ++call)
            if (!step())
                return false;
        seconds_ += now() - start;
        calls_ += calls;
        return true;
    }

    double seconds() const { return seconds_; }
    double secondsPerCall() const { return calls_ == 0 ? 0.0 : seconds_ / static_cast<double>(calls_); }

private:
    double now() const;

    PairClock const clock_;
    double seconds_ = 0.0;
    long long calls_ = 0;
};

} // namespace bench
