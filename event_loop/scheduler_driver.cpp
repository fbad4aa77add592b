#include "event_loop/scheduler_driver.h"

#include "platform/system_text.h"

#include <QCoreApplication>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace event_loop {

namespace {

// A wake-up this close to the due time counts as on time: the clock is advanced to
// it, so a virtual clock moves too, and a real one has passed it already.
constexpr toolkit::Duration onTime = toolkit::Milliseconds(1);

int createTimerFd()
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error(std::string("timerfd_create: ") + std::strerror(errno));
    }
    return fd;
}

} // namespace

SchedulerDriver::SchedulerDriver(toolkit::Scheduler &scheduler)
    : scheduler_(scheduler), timerFd_(createTimerFd()), notifier_(timerFd_, QSocketNotifier::Read)
{
    connect(&notifier_, &QSocketNotifier::activated, this, [this] { wakeUp(); });
    scheduler_.onScheduleChanged = [this] { rearm(); };
}

SchedulerDriver::~SchedulerDriver()
{
    scheduler_.onScheduleChanged = nullptr;
    notifier_.setEnabled(false);
    ::close(timerFd_);
}

void SchedulerDriver::wakeUp()
{
    std::uint64_t expirations = 0;
    // Nothing to read after a re-arm in between; the wake-up is then merely early.
    [[maybe_unused]] const ssize_t read = ::read(timerFd_, &expirations, sizeof expirations);
    toolkit::Clock &clock = scheduler_.clock();
    if (const auto due = scheduler_.nextDueTime()) {
        if (const toolkit::Duration early = *due - scheduler_.now(); early <= onTime) {
            clock.sleepUntil(clock.now() + early);
        }
    }
    repaints_.open();
    scheduler_.runDue();
    repaints_.close();
    rearm();
}

void SchedulerDriver::rearm()
{
    itimerspec expiry{};
    if (const auto due = scheduler_.nextDueTime()) {
        // Relative to now: the scheduler's clock need not be the kernel's. Zero would
        // disarm the timer, so a time already passed is one nanosecond away.
        const auto wait = *due - scheduler_.now();
        const std::int64_t nanoseconds = wait.count() > 0 ? wait.count() * 1000 : 1;
        expiry.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
        expiry.it_value.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    }
    // It fails only on a fault (a closed descriptor, a bad time); the game would then
    // stand still for good, so it ends with the reason instead.
    if (timerfd_settime(timerFd_, 0, &expiry, nullptr) != 0 && !failed_) {
        failed_ = true;
        std::fprintf(stderr, "Project1: časovač hry nelze nastavit: %s\n",
                     platform::systemReason(errno).c_str());
        QCoreApplication::exit(1);
    }
}

} // namespace event_loop
