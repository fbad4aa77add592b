#pragma once

#include "toolkit/clock.h"

namespace toolkit::testing {

// Time moves only when asked: sleeping jumps to the wake-up time at once.
class VirtualClock final : public Clock
{
public:
    Duration now() const override { return now_; }
    void sleepUntil(Duration time) override
    {
        if (time > now_) {
            now_ = time;
        }
    }

private:
    Duration now_{0};
};

} // namespace toolkit::testing
