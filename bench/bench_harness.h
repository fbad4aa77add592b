/*
 * Builds the program over stub services, so that a benchmark can drive it through the scheduler or
 * call its timer handlers directly.
 */
#pragma once

#include "program/program.h"
#include "toolkit/testing/clock_tone.h"
#include "toolkit/testing/test_scheduler.h"

#include <memory>

// The program on a virtual clock with quiet services, for measuring the model alone.
struct BenchHarness
{
    class NoBox final : public toolkit::MessageBox
    {
    public:
        void show(const std::string &, toolkit::MessageIcon) override {}
    };
    class Counter final : public toolkit::PerformanceCounter
    {
    public:
        // Unsigned addition wraps, and since the step is odd no value repeats within 2^64 reads.
        std::uint64_t read() override { return value += 0x9E3779B97F4A7C15ULL; }
        std::uint64_t value = 1;
    };
    class OnePicture final : public toolkit::PictureLoader
    {
    public:
        toolkit::LoadedPicture load(const std::string &, int, int) override
        {
            return {std::make_shared<toolkit::Picture>(), {}};
        }
    };

    // Members are built in this order and destroyed in reverse: the clock must precede the
    // scheduler and tone that refer to it, and the program, handed all five services, must stay
    // last.
    toolkit::testing::VirtualClock clock;
    toolkit::testing::TestScheduler scheduler{clock};
    toolkit::testing::ClockTone tone{clock};
    NoBox box;
    Counter counter;
    OnePicture pictures;
    Program program{{scheduler, tone, box, counter, pictures}};
};
