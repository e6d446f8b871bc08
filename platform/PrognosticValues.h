#pragma once

#include <cstdint>

// One recorded prognostic value and when it was recorded.
class PrognosticValues
{
public:
    PrognosticValues(std::uint64_t epochMilliseconds, std::uint64_t value)
        : epochMilliseconds_(epochMilliseconds), value_(value)
    {
    }

    // Milliseconds since 1970-01-01 00:00:00 UTC.
    std::uint64_t getEpoch() const { return epochMilliseconds_; }
    std::uint64_t getValue() const { return value_; }

private:
    std::uint64_t epochMilliseconds_;
    std::uint64_t value_;
};
