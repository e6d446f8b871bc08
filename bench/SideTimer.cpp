/*
 * Reads the timer's chosen clock as seconds; the starting points of the clocks differ, so only
 * differences between readings of one timer mean anything.
 */
#include "SideTimer.h"

#include <chrono>
#include <ctime>

namespace bench
{

double SideTimer::now() const
{
    if (clock_ == PairClock::Wall)
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9;
}

} // namespace bench
