#pragma once

#include "board/game_variables.h"
#include "board/pieces.h"
#include "rules/game_window.h"
#include "toolkit/random_generator.h"
#include "toolkit/timer.h"

namespace rules {

struct MovementTask
{
    board::Pieces &pieces;
    board::GameVariables &game;
    toolkit::Timer &timer; // its own: the interval shrinks at each meal
    toolkit::RandomGenerator &random;
    GameWindow &window;
};

// One step of the snake: trail, head step, eating, growth and speed-up; the win at
// length 40. Crashes are the referee's business.
void runMovementTask(const MovementTask &task);

} // namespace rules
