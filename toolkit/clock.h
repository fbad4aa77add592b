#pragma once

#include <chrono>

namespace toolkit {

using Duration = std::chrono::microseconds;
using Milliseconds = std::chrono::milliseconds;

// Time since the clock's start. The scheduler, the blocking tone and the modal box
// all take their time from one clock, so the whole program can run on a virtual one.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual Duration now() const = 0;
    // Blocks until `time`; returns at once if it has passed.
    virtual void sleepUntil(Duration time) = 0;
};

class SteadyClock final : public Clock
{
public:
    Duration now() const override;
    void sleepUntil(Duration time) override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace toolkit
