#pragma once

#include "event_loop/scheduler_driver.h"
#include "mirrors/frontend.h"
#include "platform/jpeg_loader.h"
#include "program/program.h"
#include "toolkit/testing/clock_tone.h"
#include "toolkit/testing/test_scheduler.h"

// A message box that shows nothing, so that no box waits for a click.
class NoBox final : public toolkit::MessageBox
{
public:
    void show(const std::string &, toolkit::MessageIcon) override { shown = true; }
    bool shown = false;
};

// The program in its real windows as the benchmarks run it: on the real clock and
// the program's own event loop driver, with tones that take their time in silence,
// no message box, and the pictures read from the working folder. Made after the
// QApplication.
struct ProgramInWindows
{
    toolkit::SteadyClock clock;
    toolkit::testing::TestScheduler scheduler{clock};
    event_loop::SchedulerDriver driver{scheduler};
    toolkit::testing::ClockTone tone{clock};
    NoBox box;
    toolkit::MonotonicCounter counter;
    platform::JpegLoader pictures;
    Program program{{scheduler, tone, box, counter, pictures}};
    mirrors::Frontend frontend{program, driver.repaints()};
};
