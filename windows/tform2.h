#pragma once

#include "board/game_variables.h"
#include "board/pieces.h"
#include "toolkit/scheduler.h"
#include "toolkit/timer.h"
#include "toolkit/widgets.h"

#include <functional>
#include <memory>

// The parasite settings window: speed and colors, put in force by its 1 ms poller.
class TForm2 : public toolkit::Window
{
public:
    struct Ties
    {
        toolkit::ModelRevision &revision;
        toolkit::Scheduler &scheduler;
        std::shared_ptr<const toolkit::Picture> icon;
        toolkit::Timer &parasiteTimer; // its interval follows the speed between games
        board::Pieces &pieces;         // the parasite's colors
        board::GameVariables &game;    // notes the window closed by its button
        std::function<bool()> isGameInProgress;
    };

    explicit TForm2(const Ties &ties);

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
    toolkit::Timer &parasiteTimer_;
    board::Pieces &pieces_;
    board::GameVariables &game_;
    std::function<bool()> isGameInProgress_;
};
