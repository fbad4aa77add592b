#include "toolkit/scheduler.h"

#include "toolkit/timer.h"

#include <algorithm>

namespace toolkit {

Timer::Timer(Scheduler &scheduler, std::string name, std::uint32_t interval, bool enabled)
    : scheduler_(scheduler), name_(std::move(name)), interval_(interval), enabled_(enabled)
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
    interval_ = interval;
    restartCountdown();
    scheduler_.timerChanged();
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    restartCountdown();
    scheduler_.timerChanged();
}

void Timer::restartCountdown()
{
    due_ = scheduler_.clock().now() + Milliseconds(interval_);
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

Timer *Scheduler::earliestDue() const
{
    Timer *earliest = nullptr;
    for (Timer *timer : timers_) {
        if (timer->isArmed() && (earliest == nullptr || timer->due_ < earliest->due_)) {
            earliest = timer;
        }
    }
    return earliest;
}

std::optional<Duration> Scheduler::nextDueTime() const
{
    if (const Timer *timer = earliestDue()) {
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
    if (timer.onTimer) {
        timer.onTimer();
    }
}

void Scheduler::runDue()
{
    const Duration now = clock_.now();
    while (Timer *timer = earliestDue()) {
        if (timer->due_ > now) {
            break;
        }
        fire(*timer);
    }
}

void Scheduler::runUntil(Duration time)
{
    while (Timer *timer = earliestDue()) {
        if (timer->due_ > time) {
            break;
        }
        clock_.sleepUntil(timer->due_);
        fire(*timer);
    }
    clock_.sleepUntil(time);
}

} // namespace toolkit
