#include "frontend/scheduler_driver.h"

#include <algorithm>

namespace frontend {

namespace {

// Long intervals (up to 4294967295 ms) are waited for in steps; the scheduler, not
// this timer, decides when a timer is due, so an early wake-up runs nothing.
constexpr qint64 longestWait = 60 * 60 * 1000;

// Qt's timer counts whole milliseconds and fires late when the event loop is busy
// (painting, say); it is armed two to three milliseconds early, and the rest is
// slept precisely on the clock.
constexpr toolkit::Duration armedEarly = toolkit::Milliseconds(2);
constexpr toolkit::Duration precisionMargin = armedEarly + toolkit::Milliseconds(1);

} // namespace

SchedulerDriver::SchedulerDriver(toolkit::Scheduler &scheduler) : scheduler_(scheduler)
{
    wakeUp_.setSingleShot(true);
    wakeUp_.setTimerType(Qt::PreciseTimer);
    connect(&wakeUp_, &QTimer::timeout, this, [this] {
        toolkit::Clock &clock = scheduler_.clock();
        const auto due = scheduler_.nextDueTime();
        if (due && *due - clock.now() <= precisionMargin) {
            clock.sleepUntil(*due);
        }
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
    const auto early = *due - scheduler_.clock().now() - armedEarly;
    const qint64 milliseconds = std::max<qint64>(early.count(), 0) / 1000;
    wakeUp_.start(static_cast<int>(std::min(milliseconds, longestWait)));
}

} // namespace frontend
