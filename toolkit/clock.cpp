/*
 * Measures time on steady_clock from start_, so adjusting the system's date neither shifts now()
 * nor stretches a sleep.
 */
#include "toolkit/clock.h"

#include <thread>

namespace toolkit {

Duration SteadyClock::now() const
{
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - start_);
}

void SteadyClock::sleepUntil(Duration time)
{
    std::this_thread::sleep_until(start_ + time);
}

} // namespace toolkit
