#pragma once

#include "main_window/tform1.h"
#include "toolkit/message_box.h"
#include "toolkit/picture_loader.h"
#include "toolkit/random_generator.h"
#include "toolkit/scheduler.h"
#include "toolkit/tone.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"

struct Services
{
    toolkit::Scheduler &scheduler;
    toolkit::Tone &tone;
    toolkit::MessageBox &messageBox;
    toolkit::PerformanceCounter &counter;
    toolkit::PictureLoader &pictures;
};

// The whole program: its services, the shared game variables and the four windows,
// created in this order. A test creates one afresh on a virtual clock.
class Program
{
public:
    explicit Program(const Services &services);
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    toolkit::Scheduler &scheduler;
    toolkit::Tone &tone;
    toolkit::MessageBox &messageBox;
    toolkit::PictureLoader &pictures;
    toolkit::RandomGenerator random;

    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
    TForm4 Form4;
};
