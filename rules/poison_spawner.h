#pragma once

#include "board/game_variables.h"
#include "board/pieces.h"
#include "toolkit/random_generator.h"

namespace rules {

struct PoisonSpawner
{
    board::Pieces &pieces;
    board::GameVariables &game;
    toolkit::RandomGenerator &random;
};

// Places poison piece number PoisonSlot on a random cell and counts on, wrapping to a
// random piece after the tenth.
void runPoisonSpawner(const PoisonSpawner &task);

} // namespace rules
