#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Puts the process in another local time zone (TZ) for the lifetime of the object, as a
// terminal configured for that zone runs; the previous setting comes back afterwards.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(char const* zone) : previous_(current())
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(ScopedTimeZone const&) = delete;
    ScopedTimeZone& operator=(ScopedTimeZone const&) = delete;

    // Hours local time is behind UTC at the given instant, as the C library sees it now: a
    // zone the machine has no data for counts as UTC, which would let a test pass for nothing.
    static long hoursBehindUtcAt(std::time_t const instant)
    {
        std::tm local{};
        ::localtime_r(&instant, &local);
        return -local.tm_gmtoff / 3600;
    }

private:
    static std::optional<std::string> current()
    {
        char const* const value = std::getenv("TZ");
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::optional<std::string> const previous_;
};
