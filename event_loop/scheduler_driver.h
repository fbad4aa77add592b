#pragma once

#include "painting/repaint_batch.h"
#include "toolkit/scheduler.h"

#include <QObject>
#include <QSocketNotifier>

namespace event_loop {

// Drives the program's scheduler from Qt's event loop with one kernel timer (a
// timerfd), always armed for the next due time. It wakes the event loop once per due
// time, to the microsecond, and not at all while no timer is due. What a run of the
// due timers changes on screen is painted as it ends (`repaints`).
class SchedulerDriver : public QObject
{
public:
    explicit SchedulerDriver(toolkit::Scheduler &scheduler);
    ~SchedulerDriver() override;

    toolkit::Scheduler &scheduler() { return scheduler_; }
    painting::RepaintBatch &repaints() { return repaints_; }

    // Arms the wake-up for the earliest due timer; called after every change. Where
    // the kernel refuses, the reason goes to standard error and the event loop ends
    // with status 1.
    void rearm();
    bool hasFailed() const { return failed_; }

private:
    void wakeUp();

    toolkit::Scheduler &scheduler_;
    painting::RepaintBatch repaints_;
    int timerFd_;
    bool failed_ = false;
    QSocketNotifier notifier_;
};

} // namespace event_loop
