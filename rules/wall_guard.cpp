#include "rules/wall_guard.h"

#include "main_window/program.h"

namespace rules {

namespace {

// Rows 16 … 192 turn down at the side walls; columns 8 … 224 turn right at the others.
constexpr int sideWallSplit = 192;
constexpr int topWallSplit = 224;

} // namespace

void runWallGuard(TForm1 &form)
{
    toolkit::Shape &head = form.pieces.head();
    toolkit::Tracked<std::string> &direction = form.program().game.Direction;

    if (head.left() == board::minimumLeft - board::cellStep) {
        direction = head.top() <= sideWallSplit ? board::down : board::up;
        head.setLeft(board::minimumLeft);
    }
    if (head.left() == board::maximumLeft + board::cellStep) {
        direction = head.top() <= sideWallSplit ? board::down : board::up;
        head.setLeft(board::maximumLeft);
    }
    if (head.top() == board::minimumTop - board::cellStep) {
        direction = head.left() <= topWallSplit ? board::right : board::left;
        head.setTop(board::minimumTop);
    }
    if (head.top() == board::maximumTop + board::cellStep) {
        direction = head.left() <= topWallSplit ? board::right : board::left;
        head.setTop(board::maximumTop);
    }
}

} // namespace rules
