#pragma once

#include "toolkit/clock.h"
#include "toolkit/model_revision.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace toolkit {

class Timer;

// Runs every timer of the program from one clock, one handler at a time.
//
// Order: the timer due earliest runs first. Of timers due at the same time, which
// runs first is the platform's choice: here the one whose countdown began first, as
// on a real clock, where a countdown begun later in a handler ends later
// (`setTieOrder` makes another choice). A timer keeps its rhythm: its next due time
// is the previous one plus its interval, and periods missed entirely behind a
// handler that blocked (a tone, a modal box) are skipped, so such a timer fires once
// rather than in a burst.
//
// The scheduler's time: a run takes place at its due time, however late the event
// loop woke for it, and the time inside a handler is that plus the time the handler
// has taken. A timer switched on in a handler counts from there, and a loop that
// wakes late makes the runs it owes in their order: what happens does not depend on
// when the loop woke. Only a loop more than `maximumLateness` behind counts the rest
// as missed.
//
// Handlers may run nested loops (a modal box): timers keep firing inside them, the
// waiting timer included, because its next due time is set before its handler runs.
//
// Idle runs: a timer that reads only the model is idle when its last run changed
// nothing and nothing has changed since; its next run would change nothing either.
// With idle runs left out, such a timer is no reason to wake up: its runs are passed
// over in their places in the order, up to the first run of another timer that could
// change the model, so what every other timer sees, and when, stays exactly as if
// every run had been made. This is what lets the 1 ms pollers cost nothing while the
// program waits.
class Scheduler : private ModelRevision::Listener
{
public:
    explicit Scheduler(Clock &clock);
    ~Scheduler();
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;

    Clock &clock() const { return clock_; }

    // The program's count of changes, by which idle runs are judged; nullptr for none,
    // and then no run is ever idle.
    void watch(ModelRevision *revision);
    // The scheduler's time: the clock's outside handlers, the run's own inside one.
    Duration now() const { return clock_.now() + runLag_; }

    // Beyond this the loop's lateness counts as missed periods: after a suspend, say,
    // the game does not replay the hours it slept through.
    static constexpr Duration maximumLateness = Milliseconds(20);

    void setLeavesOutIdleRuns(bool leavesOut) { leavesOutIdleRuns_ = leavesOut; }

    // From now on, whenever `first` and `second` are due at the same time, `first`
    // runs first: the other order a real loop may take, for a harness to play a race
    // both ways.
    void setTieOrder(const Timer &first, const Timer &second);

    // The checking mode, while `onBrokenPromise` is set: every run that would be left
    // out is made all the same, and one that changes the model calls `onBrokenPromise`
    // with its timer. Tests run in it, so that every promise is held to account.
    void checkPromises(std::function<void(const Timer &)> onBrokenPromise);

    // Runs the timers that are due now. Timers that fall due while it runs wait for
    // the next call, so the caller's event loop gets its turn in between.
    void runDue();

    // Runs every timer event up to `time`, sleeping on the clock in between; on the
    // virtual clock this plays `time` worth of the program in an instant.
    void runUntil(Duration time);
    void runFor(Duration span) { runUntil(now() + span); }

    // How late runUntil wakes after each due time, never past its end: a real loop is
    // always a little late, and tests play the program so.
    void setWakeLateness(Duration lateness) { wakeLateness_ = lateness; }

    // When the next timer that can change anything is due: the time to wake up at.
    std::optional<Duration> nextDueTime() const;

    // Called whenever a timer is switched or given a new interval, or idle timers
    // wake up through a change from outside any handler, so a real event loop can
    // re-arm its wake-up.
    std::function<void()> onScheduleChanged;

    // Marks a modal box's loop: changes made in it between handler runs come from
    // the player, as they do outside any handler.
    class NestedLoop
    {
    public:
        explicit NestedLoop(Scheduler &scheduler);
        ~NestedLoop();
        NestedLoop(const NestedLoop &) = delete;
        NestedLoop &operator=(const NestedLoop &) = delete;

    private:
        Scheduler &scheduler_;
        int outerDepth_;
    };

private:
    friend class Timer;
    void add(Timer *timer);
    void remove(Timer *timer);
    void timerChanged();

    bool promisesNoChange(const Timer &timer) const;
    bool isIdle(const Timer &timer) const;
    Timer *earliestDue(bool includingIdle) const;
    void processDue(Duration time);
    void fire(Timer &timer);
    void passOver(Timer &timer, Duration time);
    void passOverUpTo(Timer &timer, Duration limit, bool includingLimit);
    bool runsBefore(const Timer &timer, const Timer &other) const;
    // Whether `timer`'s run comes before `other`'s due at the same time: as
    // `setTieOrder` chose, else whichever countdown began first.
    bool winsTie(const Timer &timer, const Timer &other) const;

    void beforeModelChange() override;
    void afterModelChange() override;
    void modelChanged();

    Clock &clock_;
    ModelRevision *revision_ = nullptr;
    std::vector<Timer *> timers_; // creation order
    bool leavesOutIdleRuns_ = true;
    std::function<void(const Timer &)> onBrokenPromise_;
    int handlerDepth_ = 0; // handlers running, nested ones included
    int playerDepth_ = 0;  // the depth at which changes come from the player
    bool idleTimersWoke_ = false;
    // Where the runs have got to: a run starts no earlier than the end of the one
    // before it, or than the opening of the modal box it runs in.
    Duration reached_{0};
    Duration runLag_{0}; // the running run's time minus the clock's
    Duration wakeLateness_{0};
    std::uint64_t countdowns_ = 0; // countdowns begun
    std::vector<std::pair<const Timer *, const Timer *>> tieOrders_;
};

} // namespace toolkit
