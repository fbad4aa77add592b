#pragma once

#include "main_window/tform1.h"
#include "toolkit/message_box.h"
#include "toolkit/model_revision.h"
#include "toolkit/picture_loader.h"
#include "toolkit/random_generator.h"
#include "toolkit/scheduler.h"
#include "toolkit/tone.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"

#include <functional>

// What the scheduler does with the pollers' idle runs.
enum class IdleRuns : std::uint8_t
{
    LeftOut, // the player's program
    AllMade, // for a benchmark to compare with
    Checked, // made and held to their promise, which `onBrokenPromise` hears broken: tests
};

// What the program runs on; the player's program, the benchmarks and the tests differ
// only in these.
struct Services
{
    toolkit::Scheduler &scheduler;
    toolkit::Tone &tone;
    toolkit::MessageBox &messageBox;
    toolkit::PerformanceCounter &counter;
    toolkit::PictureLoader &pictures;
    IdleRuns idleRuns = IdleRuns::LeftOut;
    std::function<void(const toolkit::Timer &)> onBrokenPromise;
};

// The whole program, put together in one place: the count of its changes, its random
// numbers and its four windows, created in this order, each given what it works with.
class Program
{
public:
    explicit Program(const Services &services);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    toolkit::ModelRevision revision;
    toolkit::Scheduler &scheduler;
    toolkit::RandomGenerator random;

    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
    TForm4 Form4;
};
