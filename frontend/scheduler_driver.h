#pragma once

#include "toolkit/scheduler.h"

#include <QObject>
#include <QTimer>

namespace frontend {

// Drives the program's scheduler from Qt's event loop with one precise timer, always
// armed for the next due time.
class SchedulerDriver : public QObject
{
public:
    explicit SchedulerDriver(toolkit::Scheduler &scheduler);
    ~SchedulerDriver() override;

    toolkit::Scheduler &scheduler() { return scheduler_; }

    // Arms the wake-up for the earliest due timer; called after every change.
    void rearm();

private:
    toolkit::Scheduler &scheduler_;
    QTimer wakeUp_;
};

} // namespace frontend
