#pragma once

#include "board/game_variables.h"
#include "board/pieces.h"

namespace rules {

struct WallGuard
{
    board::Pieces &pieces;
    board::GameVariables &game;
};

// With crashes disabled: a head one step off the board goes back to the edge cell and
// the snake turns along the wall, away from the nearer end of it.
void runWallGuard(const WallGuard &task);

} // namespace rules
