#pragma once

#include <cstdint>

namespace toolkit {

// The source of reseeding: a high-resolution performance counter.
class PerformanceCounter
{
public:
    virtual ~PerformanceCounter() = default;
    virtual std::uint64_t read() = 0;
};

class MonotonicCounter final : public PerformanceCounter
{
public:
    std::uint64_t read() override; // nanoseconds of the monotonic clock
};

// A 32-bit linear congruential generator: seed × 134775813 + 1, reseeded from the
// performance counter at every start.
class RandomGenerator
{
public:
    explicit RandomGenerator(PerformanceCounter &counter) : counter_(counter) {}

    // 0 ≤ result < range: the high 32 bits of seed × range after one step.
    std::int32_t Random(std::int32_t range);
    // The seed from the low 32 bits of the performance counter.
    void reseed();

    std::uint32_t seed() const { return seed_; }

private:
    PerformanceCounter &counter_;
    std::uint32_t seed_ = 0;
};

} // namespace toolkit
