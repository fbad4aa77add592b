#pragma once

#include "toolkit/clock.h"

#include <cstdint>
#include <functional>
#include <string>

namespace toolkit {

class Scheduler;

// What a timer's handler promises about its runs; the scheduler leaves out runs on
// the strength of it, and the tests' scheduler checks it.
enum class TimerPromise : std::uint8_t
{
    None,
    // The handler depends on nothing but the model and draws no random numbers: a run
    // after one that changed nothing, with nothing changed since, would change nothing
    // either.
    ReadsOnlyTheModel,
};

// A window timer: an interval in milliseconds, on/off and one handler. Switching it on
// from off, or changing the interval to a different value, restarts the countdown;
// writing the state it already has changes nothing. Interval 0 never fires.
class Timer
{
public:
    Timer(Scheduler &scheduler, std::string name, std::uint32_t interval, bool enabled,
          TimerPromise promise = TimerPromise::None);
    ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    const std::string &name() const { return name_; }
    std::uint32_t interval() const { return interval_; }
    void setInterval(std::uint32_t interval);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void()> onTimer;

    // Armed: on with a non-zero interval, so it has a due time.
    bool isArmed() const { return enabled_ && interval_ != 0; }

private:
    friend class Scheduler;
    void restartCountdown();

    Scheduler &scheduler_;
    std::string name_;
    std::uint32_t interval_;
    bool enabled_;
    Duration due_{0};
    std::uint64_t countdown_ = 0; // when its countdown began, in the scheduler's count

    TimerPromise promise_;
    bool hasRun_ = false;
    std::uint64_t revisionBeforeRun_ = 0;
    std::uint64_t revisionAfterRun_ = 0;
};

} // namespace toolkit
