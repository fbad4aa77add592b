#include "toolkit/scheduler.h"

#include "toolkit/timer.h"

#include <algorithm>

namespace toolkit {

namespace {

// The first time on the timer's grid (due + k × period, k ≥ 0) at or after `time`.
Duration gridPointAtOrAfter(Duration due, Duration period, Duration time)
{
    if (due >= time) {
        return due;
    }
    return due + (time - due + period - Duration(1)) / period * period;
}

// The first time on the grid strictly after `time`.
Duration gridPointAfter(Duration due, Duration period, Duration time)
{
    return gridPointAtOrAfter(due, period, time + Duration(1));
}

} // namespace

Timer::Timer(Scheduler &scheduler, std::string name, std::uint32_t interval, bool enabled,
             TimerPromise promise)
    : scheduler_(scheduler), name_(std::move(name)), interval_(interval), enabled_(enabled),
      promise_(promise)
{
    scheduler_.add(this);
    restartCountdown();
}

Timer::~Timer()
{
    scheduler_.remove(this);
}

void Timer::setInterval(std::uint32_t interval)
{
    if (interval == interval_) {
        return;
    }
    scheduler_.modelChanged();
    interval_ = interval;
    restartCountdown();
    scheduler_.timerChanged();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    scheduler_.modelChanged();
    enabled_ = enabled;
    restartCountdown();
    scheduler_.timerChanged();
}

void Timer::restartCountdown()
{
    due_ = scheduler_.now() + Milliseconds(interval_);
    countdown_ = ++scheduler_.countdowns_;
}

Scheduler::Scheduler(Clock &clock) : clock_(clock) {}

Scheduler::~Scheduler()
{
    watch(nullptr);
}

void Scheduler::watch(ModelRevision *revision)
{
    if (revision_ != nullptr) {
        revision_->setListener(nullptr);
    }
    revision_ = revision;
    if (revision_ != nullptr) {
        revision_->setListener(this);
    }
}

void Scheduler::modelChanged()
{
    if (revision_ != nullptr) {
        revision_->changed();
    }
}

Scheduler::NestedLoop::NestedLoop(Scheduler &scheduler)
    : scheduler_(scheduler), outerDepth_(scheduler.playerDepth_)
{
    scheduler_.playerDepth_ = scheduler_.handlerDepth_;
    // What runs in the box runs after the box has opened.
    scheduler_.reached_ = std::max(scheduler_.reached_, scheduler_.now());
}

Scheduler::NestedLoop::~NestedLoop()
{
    scheduler_.playerDepth_ = outerDepth_;
}

void Scheduler::add(Timer *timer)
{
    timers_.push_back(timer);
}

void Scheduler::remove(Timer *timer)
{
    std::erase(timers_, timer);
}

void Scheduler::timerChanged()
{
    if (onScheduleChanged) {
        onScheduleChanged();
    }
}

bool Scheduler::promisesNoChange(const Timer &timer) const
{
    return revision_ != nullptr && timer.promise_ == TimerPromise::ReadsOnlyTheModel &&
           timer.hasRun_ && timer.revisionBeforeRun_ == timer.revisionAfterRun_ &&
           revision_->current() == timer.revisionAfterRun_;
}

bool Scheduler::isIdle(const Timer &timer) const
{
    return leavesOutIdleRuns() && promisesNoChange(timer);
}

Timer *Scheduler::earliestDue(bool includingIdle) const
{
    Timer *earliest = nullptr;
    for (Timer *timer : timers_) {
        if (timer->isArmed() && (earliest == nullptr || runsBefore(*timer, *earliest)) &&
            (includingIdle || !isIdle(*timer))) {
            earliest = timer;
        }
    }
    return earliest;
}

std::optional<Duration> Scheduler::nextDueTime() const
{
    if (const Timer *timer = earliestDue(false)) {
        return timer->due_;
    }
    return std::nullopt;
}

bool Scheduler::runsBefore(const Timer &timer, const Timer &other) const
{
    return timer.due_ < other.due_ || (timer.due_ == other.due_ && winsTie(timer, other));
}

bool Scheduler::winsTie(const Timer &timer, const Timer &other) const
{
    return timer.countdown_ < other.countdown_;
}

Duration Scheduler::dueTimeOf(const Timer &timer)
{
    return timer.due_;
}

void Scheduler::fire(Timer &timer)
{
    const Duration period = Milliseconds(timer.interval_);
    // Behind a handler that blocked, the run comes when it is done, and the periods
    // missed meanwhile are skipped.
    const Duration start = std::max(timer.due_, reached_);
    Duration next = timer.due_ + period;
    if (next <= start) {
        next = gridPointAfter(timer.due_, period, start);
    }
    timer.due_ = next;
    // A run that would have been left out, made all the same, must change nothing.
    const bool mustChangeNothing = !leavesOutIdleRuns() && promisesNoChange(timer);
    timer.revisionBeforeRun_ = revision_ != nullptr ? revision_->current() : 0;
    ++handlerDepth_;
    const Duration outerLag = runLag_;
    runLag_ = start - clock_.now();
    if (timer.onTimer) {
        timer.onTimer();
    }
    reached_ = std::max(reached_, now());
    runLag_ = outerLag;
    --handlerDepth_;
    timer.revisionAfterRun_ = revision_ != nullptr ? revision_->current() : 0;
    timer.hasRun_ = true;
    if (mustChangeNothing && timer.revisionAfterRun_ != timer.revisionBeforeRun_) {
        idleRunChangedTheModel(timer);
    }
}

// An idle timer's runs would each have changed nothing, up to the first run of a
// timer that could change the model: those are passed over, and the next one stays
// in its place in the order.
void Scheduler::passOver(Timer &timer, Duration time)
{
    const Timer *changer = earliestDue(false);
    if (changer != nullptr && changer->due_ <= time) {
        passOverUpTo(timer, changer->due_, winsTie(timer, *changer));
    } else {
        passOverUpTo(timer, time, true);
    }
}

void Scheduler::passOverUpTo(Timer &timer, Duration limit, bool includingLimit)
{
    const Duration period = Milliseconds(timer.interval_);
    if (timer.due_ < reached_) {
        // The one run behind a handler that blocked, as fire() would make it.
        const Duration next = timer.due_ + period;
        timer.due_ = next > reached_ ? next : gridPointAfter(timer.due_, period, reached_);
    }
    if (timer.due_ < limit || (includingLimit && timer.due_ == limit)) {
        timer.due_ = includingLimit ? gridPointAfter(timer.due_, period, limit)
                                    : gridPointAtOrAfter(timer.due_, period, limit);
    }
}

void Scheduler::runDueUpTo(Duration time)
{
    // A loop far behind does not make up for all it missed.
    if (const std::optional<Duration> due = nextDueTime(); due && time - *due > maximumLateness) {
        reached_ = std::max(reached_, time - maximumLateness);
    }
    while (Timer *timer = earliestDue(true)) {
        if (timer->due_ > time) {
            break;
        }
        if (isIdle(*timer)) {
            passOver(*timer, time);
        } else {
            fire(*timer);
        }
    }
}

void Scheduler::runDue()
{
    runDueUpTo(now());
}

void Scheduler::startLoop()
{
    if (handlerDepth_ > 0) {
        // A loop inside a handler: what runs in it runs after what the handler did.
        reached_ = std::max(reached_, now());
    }
}

// A change from the player, outside any handler, comes after every run due up to
// now: idle timers count those runs as made, and wake up for their next ones.
void Scheduler::beforeModelChange()
{
    if (handlerDepth_ != playerDepth_) {
        return;
    }
    const Duration time = now();
    for (Timer *timer : timers_) {
        if (!timer->isArmed() || !isIdle(*timer)) {
            continue;
        }
        if (timer->due_ <= time) {
            passOverUpTo(*timer, time, true);
        }
        idleTimersWoke_ = true;
    }
}

void Scheduler::afterModelChange()
{
    if (idleTimersWoke_) {
        idleTimersWoke_ = false;
        timerChanged();
    }
}

} // namespace toolkit
