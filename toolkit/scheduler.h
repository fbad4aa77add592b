#pragma once

#include "toolkit/clock.h"
#include "toolkit/model_revision.h"

#include <functional>
#include <optional>
#include <vector>

namespace toolkit {

class Timer;

// Runs every timer of the program from one clock, one handler at a time.
//
// Order: the timer due earliest runs first. Of timers due at the same time, which
// runs first is the platform's choice: here the one whose countdown began first, as
// on a real clock, where a countdown begun later in a handler ends later. A timer keeps its rhythm:
// its next due time is the previous one plus its interval, and periods missed entirely behind a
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
    virtual ~Scheduler();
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

    // Runs the timers that are due now. Timers that fall due while it runs wait for
    // the next call, so the caller's event loop gets its turn in between.
    void runDue();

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

protected:
    // What a scheduler made to check the program may choose otherwise (the tests'):
    // of two timers due at the same time, whether `timer` runs first (here, whichever
    // countdown began first); whether idle timers' runs are left out (here, always);
    // where they are made all the same, what follows one that changed the model.
    virtual bool winsTie(const Timer &timer, const Timer &other) const;
    virtual bool leavesOutIdleRuns() const { return true; }
    virtual void idleRunChangedTheModel(const Timer &) {}

    // For a loop of its own: marks its start, inside a handler after what the handler
    // did; makes the runs due up to `time`, each at its own time, as a loop woken at
    // `time` does; where the runs have got to, and the running run's time less the
    // clock's.
    void startLoop();
    void runDueUpTo(Duration time);
    Duration reached() const { return reached_; }
    Duration runLag() const { return runLag_; }
    static Duration dueTimeOf(const Timer &timer);

private:
    friend class Timer;
    void add(Timer *timer);
    void remove(Timer *timer);
    void timerChanged();

    bool promisesNoChange(const Timer &timer) const;
    bool isIdle(const Timer &timer) const;
    Timer *earliestDue(bool includingIdle) const;
    void fire(Timer &timer);
    void passOver(Timer &timer, Duration time);
    void passOverUpTo(Timer &timer, Duration limit, bool includingLimit);
    bool runsBefore(const Timer &timer, const Timer &other) const;

    void beforeModelChange() override;
    void afterModelChange() override;
    void modelChanged();

    Clock &clock_;
    ModelRevision *revision_ = nullptr;
    std::vector<Timer *> timers_; // creation order
    int handlerDepth_ = 0;        // handlers running, nested ones included
    int playerDepth_ = 0;         // the depth at which changes come from the player
    bool idleTimersWoke_ = false;
    // Where the runs have got to: a run starts no earlier than the end of the one
    // before it, or than the opening of the modal box it runs in.
    Duration reached_{0};
    Duration runLag_{0};           // the running run's time minus the clock's
    std::uint64_t countdowns_ = 0; // countdowns begun
};

} // namespace toolkit
