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
    ModelRevision::changed();
    interval_ = interval;
    restartCountdown();
    scheduler_.timerChanged();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    ModelRevision::changed();
    enabled_ = enabled;
    restartCountdown();
    scheduler_.timerChanged();
}

void Timer::restartCountdown()
{
    due_ = scheduler_.clock().now() + Milliseconds(interval_);
}

Scheduler::Scheduler(Clock &clock) : clock_(clock)
{
    ModelRevision::addListener(this);
}

Scheduler::~Scheduler()
{
    ModelRevision::removeListener(this);
}

Scheduler::NestedLoop::NestedLoop(Scheduler &scheduler)
    : scheduler_(scheduler), outerDepth_(scheduler.playerDepth_)
{
    scheduler_.playerDepth_ = scheduler_.handlerDepth_;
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

void Scheduler::checkPromises(std::function<void(const Timer &)> onBrokenPromise)
{
    onBrokenPromise_ = std::move(onBrokenPromise);
}

bool Scheduler::promisesNoChange(const Timer &timer) const
{
    return timer.promise_ == TimerPromise::ReadsOnlyTheModel && timer.hasRun_ &&
           timer.revisionBeforeRun_ == timer.revisionAfterRun_ &&
           ModelRevision::current() == timer.revisionAfterRun_;
}

bool Scheduler::isIdle(const Timer &timer) const
{
    return leavesOutIdleRuns_ && !onBrokenPromise_ && promisesNoChange(timer);
}

Timer *Scheduler::earliestDue(bool includingIdle) const
{
    Timer *earliest = nullptr;
    for (Timer *timer : timers_) {
        if (timer->isArmed() && (earliest == nullptr || timer->due_ < earliest->due_) &&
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

void Scheduler::fire(Timer &timer)
{
    const Duration now = clock_.now();
    const Duration period = Milliseconds(timer.interval_);
    Duration next = timer.due_ + period;
    if (next <= now) {
        next += ((now - next) / period + 1) * period;
    }
    timer.due_ = next;
    // In the checking mode the run that would be left out is made, and must change
    // nothing.
    const bool mustChangeNothing = onBrokenPromise_ && promisesNoChange(timer);
    timer.revisionBeforeRun_ = ModelRevision::current();
    ++runsMade_;
    ++handlerDepth_;
    if (timer.onTimer) {
        timer.onTimer();
    }
    --handlerDepth_;
    timer.revisionAfterRun_ = ModelRevision::current();
    timer.hasRun_ = true;
    if (mustChangeNothing && timer.revisionAfterRun_ != timer.revisionBeforeRun_) {
        onBrokenPromise_(timer);
    }
}

// An idle timer's runs up to now would each have changed nothing: they are passed
// over, leaving the one due exactly now in its place among the others due now.
void Scheduler::passOver(Timer &timer)
{
    const Duration now = clock_.now();
    const Duration period = Milliseconds(timer.interval_);
    const Duration next =
        timer.due_ < now ? gridPointAtOrAfter(timer.due_, period, now) : timer.due_ + period;
    runsLeftOut_ +=
        static_cast<std::uint64_t>(std::max<Duration::rep>((next - timer.due_) / period, 1));
    timer.due_ = next;
}

void Scheduler::processDue(Duration time)
{
    while (Timer *timer = earliestDue(true)) {
        if (timer->due_ > time) {
            break;
        }
        if (isIdle(*timer)) {
            passOver(*timer);
        } else {
            fire(*timer);
        }
    }
}

void Scheduler::runDue()
{
    processDue(clock_.now());
}

void Scheduler::runUntil(Duration time)
{
    for (;;) {
        const std::optional<Duration> next = nextDueTime();
        const Duration wakeUp = next && *next < time ? *next : time;
        clock_.sleepUntil(wakeUp);
        processDue(wakeUp);
        if (wakeUp >= time) {
            return;
        }
    }
}

// A change from the player, outside any handler, comes after every run due up to
// now: idle timers count those runs as made, and wake up for their next ones.
void Scheduler::beforeModelChange()
{
    if (handlerDepth_ != playerDepth_) {
        return;
    }
    const Duration now = clock_.now();
    for (Timer *timer : timers_) {
        if (!timer->isArmed() || !isIdle(*timer)) {
            continue;
        }
        if (timer->due_ <= now) {
            const Duration period = Milliseconds(timer->interval_);
            timer->due_ = gridPointAtOrAfter(timer->due_, period, now + Duration(1));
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
