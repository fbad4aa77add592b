#pragma once

#include "toolkit/scheduler.h"
#include "toolkit/testing/virtual_clock.h"
#include "toolkit/timer.h"

#include <functional>
#include <unordered_map>

namespace toolkit::testing {

// The scheduler as the tests and benchmarks play the program with it, on a virtual
// clock: a stretch of the program played in an instant, woken a little late as a real
// loop is, the races of timers due at the same time played in the order a test picks,
// and every timer's promise held to account.
class TestScheduler final : public Scheduler
{
public:
    explicit TestScheduler(Clock &clock) : Scheduler(clock) {}

    // Runs every timer event up to `time`, the clock jumping from one to the next.
    void runUntil(Duration time);
    void runFor(Duration span) { runUntil(now() + span); }
    // How late runUntil wakes after each due time, never past its end.
    void setWakeLateness(Duration lateness) { wakeLateness_ = lateness; }

    // Of timers due at the same time, those of the lower rank run first, and of one
    // rank whichever countdown began first: the order a real loop may take, for a
    // test to play a race each way. Every timer's rank is 0 until set; a rank holds
    // for a timer that lives as long as the scheduler.
    void setTieRank(const Timer &timer, int rank) { ranks_[&timer] = rank; }

    // Makes the idle timers' runs too, which the program leaves out: to show that
    // leaving them out changes nothing.
    void setLeavesOutIdleRuns(bool leavesOut) { leavesOut_ = leavesOut; }
    // The checking mode, while `onBrokenPromise` is set: every run the program would
    // leave out is made all the same, and one that changes the model calls it with its
    // timer.
    void checkPromises(std::function<void(const Timer &)> onBrokenPromise)
    {
        onBrokenPromise_ = std::move(onBrokenPromise);
    }

    static Duration dueTime(const Timer &timer) { return dueTimeOf(timer); }

private:
    bool winsTie(const Timer &timer, const Timer &other) const override;
    bool leavesOutIdleRuns() const override { return leavesOut_ && !onBrokenPromise_; }
    void idleRunChangedTheModel(const Timer &timer) override;
    int rankOf(const Timer &timer) const;

    Duration wakeLateness_{0};
    std::unordered_map<const Timer *, int> ranks_;
    bool leavesOut_ = true;
    std::function<void(const Timer &)> onBrokenPromise_;
};

} // namespace toolkit::testing
