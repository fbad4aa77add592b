/*
 * Picks a random cell by rejection, redrawing raw pixel pairs until both coordinates lie on the
 * 8-pixel grid and inside the range.
 */
#include "board/random_cell.h"

namespace board {

namespace {

bool isAccepted(int x, int y, CellRange range)
{
    // For example, x = 20 is refused, as 20 % 8 is 4.
    if (x % cellStep != 0 || y % cellStep != 0) {
        return false;
    }
    if (range == CellRange::Food) {
        return x > 8 && x < 440 && y > 16 && y < 376;
    }
    return x > 16 && x < 432 && y > 24 && y < 368;
}

} // namespace

Position randomCell(toolkit::RandomGenerator &random, CellRange range)
{
    for (;;) {
        const int x = 8 + random.Random(440);
        const int y = 16 + random.Random(376);
        if (isAccepted(x, y, range)) {
            return {x, y};
        }
    }
}

} // namespace board
