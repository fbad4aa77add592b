/*
 * Produces repeatable pseudo-random numbers from a 32-bit seed, which reseed() replaces with the
 * low bits of a nanosecond counter.
 */
#include "toolkit/random_generator.h"

#include <ctime>

namespace toolkit {

std::uint64_t MonotonicCounter::read()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000U +
           static_cast<std::uint64_t>(now.tv_nsec);
}

std::int32_t RandomGenerator::Random(std::int32_t range)
{
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. From seed 0,
    // Random(100) steps to 1 and returns 0, then steps to 134775814 and returns 3.
    seed_ = seed_ * 134775813U + 1U;
    const auto product = static_cast<std::uint64_t>(seed_) *
                         static_cast<std::uint64_t>(static_cast<std::uint32_t>(range));
    return static_cast<std::int32_t>(product >> 32);
}

void RandomGenerator::reseed()
{
    seed_ = static_cast<std::uint32_t>(counter_.read());
}

} // namespace toolkit
