#pragma once

#include "toolkit/clock.h"

#include <functional>
#include <optional>
#include <vector>

namespace toolkit {

class Timer;

// Runs every timer of the program from one clock, one handler at a time.
//
// Order: the timer due earliest runs first; timers due at the same time run in the
// order they were created. A timer keeps its rhythm: its next due time is the previous
// one plus its interval, and periods missed entirely (behind a blocking tone) are
// skipped, so a late timer fires once rather than in a burst.
//
// Handlers may run nested loops (a modal box): timers keep firing inside them, the
// waiting timer included, because its next due time is set before its handler runs.
class Scheduler
{
public:
    explicit Scheduler(Clock &clock) : clock_(clock) {}
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;

    Clock &clock() const { return clock_; }

    // Runs the timers that are due now. Timers that fall due while it runs wait for
    // the next call, so the caller's event loop gets its turn in between.
    void runDue();

    // Runs every timer event up to `time`, sleeping on the clock in between; on the
    // virtual clock this plays `time` worth of the program in an instant.
    void runUntil(Duration time);
    void runFor(Duration span) { runUntil(clock_.now() + span); }

    // The earliest due time of an armed timer.
    std::optional<Duration> nextDueTime() const;

    // Called whenever a timer is switched or given a new interval, so a real event
    // loop can re-arm its wake-up.
    std::function<void()> onScheduleChanged;

private:
    friend class Timer;
    void add(Timer *timer);
    void remove(Timer *timer);
    void timerChanged();

    Timer *earliestDue() const;
    void fire(Timer &timer);

    Clock &clock_;
    std::vector<Timer *> timers_; // creation order
};

} // namespace toolkit
