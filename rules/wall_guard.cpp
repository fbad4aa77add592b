/*
 * Compares the head with the cells just beyond the four edges, and corrects both its shape and the
 * shared Direction that the movement task reads for its next step. The match is exact, so it has
 * to run after one head step and before another takes the head further out.
 */
#include "rules/wall_guard.h"

#include "board/board_geometry.h"

namespace rules {

namespace {

// Rows 16 … 192 turn down at the side walls; columns 8 … 224 turn right at the others.
constexpr int sideWallSplit = 192;
constexpr int topWallSplit = 224;

} // namespace

void runWallGuard(const WallGuard &task)
{
    toolkit::Shape &head = task.pieces.head();
    toolkit::Tracked<std::string> &direction = task.game.Direction;

    if (head.left() == board::minimumLeft - board::cellStep) {
        direction = head.top() <= sideWallSplit ? board::direction::down : board::direction::up;
        head.setLeft(board::minimumLeft);
    }
    if (head.left() == board::maximumLeft + board::cellStep) {
        direction = head.top() <= sideWallSplit ? board::direction::down : board::direction::up;
        head.setLeft(board::maximumLeft);
    }
    // Not an else: a head off the board on both axes gets both coordinates back, and the direction
    // chosen here replaces the side wall's.
    if (head.top() == board::minimumTop - board::cellStep) {
        direction = head.left() <= topWallSplit ? board::direction::right : board::direction::left;
        head.setTop(board::minimumTop);
    }
    if (head.top() == board::maximumTop + board::cellStep) {
        direction = head.left() <= topWallSplit ? board::direction::right : board::direction::left;
        head.setTop(board::maximumTop);
    }
}

} // namespace rules
