#include "rules/movement_task.h"

#include "board/random_cell.h"

namespace rules {

void runMovementTask(const MovementTask &task)
{
    board::GameVariables &game = task.game;
    board::Pieces &pieces = task.pieces;

    task.window.beep(100, 10);
    if (game.Direction.get().empty()) {
        game.Direction = board::direction::left;
    }
    if (game.SnakeLength > 39) {
        // The run goes on once the message is closed: the snake makes one last step.
        task.window.winEnding();
    }

    // Tail first, so every segment copies a position not yet changed in this run.
    for (int k = board::segmentCount; k >= 5; --k) {
        if (game.SnakeLength > k - 2) {
            board::moveTo(pieces.segment(k), board::positionOf(pieces.segment(k - 1)));
        }
    }
    for (int k = 4; k >= 2; --k) {
        board::moveTo(pieces.segment(k), board::positionOf(pieces.segment(k - 1)));
    }
    board::moveTo(pieces.head(),
                  board::stepsFrom(board::positionOf(pieces.head()), game.Direction));

    if (!board::sameCell(pieces.head(), pieces.food())) {
        return;
    }
    task.window.beep(700, 100);
    game.SnakeLength += 1;
    const board::Position food = board::randomCell(task.random, board::CellRange::Food);
    game.FoodLeft = food.left;
    game.FoodTop = food.top;
    board::moveTo(pieces.food(), food);

    const int length = game.SnakeLength;
    if (length >= 4 && length <= 35) {
        board::moveTo(pieces.segment(length + 1), board::positionOf(pieces.segment(length)));
    }
    const std::uint32_t interval = task.timer.interval();
    task.timer.setInterval(interval > 40 ? interval - 10 : interval - 1);
}

} // namespace rules
