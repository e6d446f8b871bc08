#pragma once

#include "SideTimer.h"

#include <benchmark/benchmark.h>

namespace bench
{

// How a pair is timed: by which clock, in blocks of how many calls per side, and what to say
// when a call fails.
struct PairTiming
{
    PairClock clock;
    int callsPerBlock;
    char const* failure;
};

// Times the two sides of a pair, `library` and `bare` (each one call, true on success), in one
// benchmark: they alternate in blocks, and the side that opens a block pair changes from one to
// the next. A load that drifts while the benchmark runs (other processes, the CPU's clock) then
// weighs on both sides alike; timed one after the other, a pair's ratio moved by tenths from
// one run to the next on a shared machine.
//
// Each side makes one untimed call first, which warms its engine context and, end to end, its
// TLS session. One iteration is one call of each side. Reported as counters: each side's
// seconds per call ("library_s", "bare_s") and their ratio library / bare ("ratio").
template <typename Library, typename Bare>
void timeInterleaved(benchmark::State& state, PairTiming const& timing, Library&& library, Bare&& bare)
{
    if (!library() || !bare())
    {
        state.SkipWithError(timing.failure);
        return;
    }
    SideTimer libraryTime(timing.clock);
    SideTimer bareTime(timing.clock);
    bool libraryFirst = true;
    while (state.KeepRunningBatch(timing.callsPerBlock))
    {
        int const calls = timing.callsPerBlock;
        bool const ran = libraryFirst ? libraryTime.timeBlock(calls, library) && bareTime.timeBlock(calls, bare)
                                      : bareTime.timeBlock(calls, bare) && libraryTime.timeBlock(calls, library);
        libraryFirst = !libraryFirst;
        if (!ran)
        {
            state.SkipWithError(timing.failure);
            break;
        }
    }
    state.counters["library_s"] = libraryTime.secondsPerCall();
    state.counters["bare_s"] = bareTime.secondsPerCall();
    state.counters["ratio"] = bareTime.seconds() > 0.0 ? libraryTime.seconds() / bareTime.seconds() : 0.0;
}

} // namespace bench
