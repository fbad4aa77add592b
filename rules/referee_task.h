#pragma once

#include "board/game_variables.h"
#include "board/pieces.h"
#include "rules/game_window.h"
#include "toolkit/timer.h"
#include "toolkit/tone.h"
#include "toolkit/widgets.h"

namespace rules {

struct RefereeTask
{
    board::Pieces &pieces;
    board::GameVariables &game;
    toolkit::Label &lengthFigure;
    toolkit::Label &speedFigure;
    const toolkit::Timer &movement; // its interval is the speed figure
    const toolkit::CheckBox &tailBiting;
    const toolkit::CheckBox &crashesDisabled;
    toolkit::Tone &tone; // the poison tone sounds whatever the sound option says
    GameWindow &window;
};

// Between moves: the score figures, poison, tail biting and crashes, in that order.
void runRefereeTask(const RefereeTask &task);

} // namespace rules
