#pragma once

#include "board/board_geometry.h"
#include "toolkit/random_generator.h"

namespace board {

enum class CellRange
{
    Food,   // one free cell next to every edge: left 16 … 432, top 24 … 368
    Poison, // two free cells: left 24 … 424, top 32 … 360
};

// Draws x, then y, and draws both again until they form a cell of the range.
Position randomCell(toolkit::RandomGenerator &random, CellRange range);

} // namespace board
