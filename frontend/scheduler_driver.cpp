#include "frontend/scheduler_driver.h"

#include <algorithm>

namespace frontend {

namespace {

// Long intervals (up to 4294967295 ms) are waited for in steps; the scheduler, not
// this timer, decides when a timer is due, so an early wake-up runs nothing.
constexpr qint64 longestWait = 60 * 60 * 1000;

} // namespace

SchedulerDriver::SchedulerDriver(toolkit::Scheduler &scheduler) : scheduler_(scheduler)
{
    wakeUp_.setSingleShot(true);
    wakeUp_.setTimerType(Qt::PreciseTimer);
    connect(&wakeUp_, &QTimer::timeout, this, [this] {
        scheduler_.runDue();
        rearm();
    });
    scheduler_.onScheduleChanged = [this] { rearm(); };
}

SchedulerDriver::~SchedulerDriver()
{
    scheduler_.onScheduleChanged = nullptr;
}

void SchedulerDriver::rearm()
{
    const auto due = scheduler_.nextDueTime();
    if (!due) {
        wakeUp_.stop();
        return;
    }
    const auto wait = *due - scheduler_.clock().now();
    // Rounded up: Qt's timer counts whole milliseconds and must not wake early.
    const qint64 milliseconds = (std::max<qint64>(wait.count(), 0) + 999) / 1000;
    wakeUp_.start(static_cast<int>(std::min(milliseconds, longestWait)));
}

} // namespace frontend
