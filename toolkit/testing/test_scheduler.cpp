#include "toolkit/testing/test_scheduler.h"

#include <algorithm>

namespace toolkit::testing {

void TestScheduler::runUntil(Duration time)
{
    startLoop();
    for (;;) {
        const std::optional<Duration> next = nextDueTime();
        const Duration due = next && *next < time ? *next : time;
        // Woken late, the loop makes everything that has fallen due by then. Each run
        // takes place at its own time, so the clock waits only for the first of them.
        const Duration wakeUp = std::min(due + wakeLateness_, time);
        clock().sleepUntil(due - runLag());
        runDueUpTo(wakeUp);
        if (wakeUp >= time) {
            // Runs made late may have blocked past the clock: it follows them.
            clock().sleepUntil(std::max(time, reached()) - runLag());
            return;
        }
    }
}

int TestScheduler::rankOf(const Timer &timer) const
{
    const auto found = ranks_.find(&timer);
    return found != ranks_.end() ? found->second : 0;
}

bool TestScheduler::winsTie(const Timer &timer, const Timer &other) const
{
    const int rank = rankOf(timer);
    const int otherRank = rankOf(other);
    return rank != otherRank ? rank < otherRank : Scheduler::winsTie(timer, other);
}

void TestScheduler::idleRunChangedTheModel(const Timer &timer)
{
    if (onBrokenPromise_) {
        onBrokenPromise_(timer);
    }
}

} // namespace toolkit::testing
