#pragma once

#include "toolkit/timer.h"
#include "toolkit/widgets.h"

class Program;

// The parasite settings window: speed and colours, put in force by its 1 ms poller.
class TForm2 : public toolkit::Window
{
public:
    explicit TForm2(Program &program);

    toolkit::Label Label1;
    toolkit::Button Button1; // "Uložit a zavřít"
    toolkit::GroupBox GroupBox1;
    toolkit::TrackBar TrackBar1;
    toolkit::Label Label3; // speed caption
    toolkit::Gauge Gauge1;
    toolkit::GroupBox GroupBox2;
    toolkit::RadioButton RadioButton1;
    toolkit::RadioButton RadioButton2;
    toolkit::RadioButton RadioButton3;
    toolkit::RadioButton RadioButton4;
    toolkit::Timer Timer1; // parasite settings poller

    void Button1Click();
    void Timer1Timer();

private:
    Program &program_;
};
