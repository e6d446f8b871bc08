#pragma once

#include <cstdint>

// The host keeps some payment outcomes (authorizing entity, address and card-security-code
// checks) as single bits, 1, 2, 4 and 8, so that it can collect several of them in one mask;
// the gateway counts the same outcomes 1, 2, 3 and 4. These are the two directions of that
// one correspondence, for every service that carries such an outcome.
namespace ServerClient
{

// The wire number of a single-bit host value, or 0 when the value is not exactly one bit
// (0 itself, a combination such as 3, or a negative number).
constexpr std::int32_t wireNumberOfSingleBit(std::int32_t const hostValue)
{
    if (hostValue <= 0 || (hostValue & (hostValue - 1)) != 0)
        return 0;
    std::int32_t number = 1;
    for (std::int32_t bit = hostValue; bit > 1; bit >>= 1)
        ++number;
    return number;
}

// The host bit of a wire number from 1 to 31.
constexpr std::int32_t singleBitOfWireNumber(std::int32_t const wireNumber)
{
    return static_cast<std::int32_t>(std::uint32_t{1} << (wireNumber - 1));
}

} // namespace ServerClient
