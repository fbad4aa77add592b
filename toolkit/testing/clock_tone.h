#pragma once

#include "toolkit/clock.h"
#include "toolkit/tone.h"

namespace toolkit::testing {

// A silent tone that blocks for its duration on the given clock: the program's
// timing stays that of a real beep, and on the virtual clock time simply moves on.
class ClockTone : public Tone
{
public:
    explicit ClockTone(Clock &clock) : clock_(clock) {}
    void play(std::uint32_t, std::uint32_t durationMs) override
    {
        clock_.sleepUntil(clock_.now() + Milliseconds(durationMs));
    }

private:
    Clock &clock_;
};

} // namespace toolkit::testing
