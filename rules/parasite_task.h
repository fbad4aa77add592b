#pragma once

#include "board/game_variables.h"
#include "board/pieces.h"
#include "toolkit/random_generator.h"
#include "toolkit/timer.h"
#include "toolkit/widgets.h"

namespace rules {

struct ParasiteTask
{
    board::Pieces &pieces;
    board::GameVariables &game;
    toolkit::Timer &timer;       // its own: 2 ms faster at each catch
    toolkit::Label &speedFigure; // "Rychlost parazita"
    toolkit::RandomGenerator &random;
};

// The parasite trails after its head, which steps towards the food; a catch moves the
// food and makes the parasite 2 ms faster, with no lower limit.
void runParasiteTask(const ParasiteTask &task);

} // namespace rules
