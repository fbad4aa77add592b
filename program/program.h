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

// What the program runs on; the player's program, the benchmarks and the tests differ
// only in these. Each sets up the scheduler it owns: a test's, say, checks the timers'
// promises.
struct Services
{
    toolkit::Scheduler &scheduler;
    toolkit::Tone &tone;
    toolkit::MessageBox &messageBox;
    toolkit::PerformanceCounter &counter;
    toolkit::PictureLoader &pictures;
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
