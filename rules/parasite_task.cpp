/*
 * Moves the parasite by at most one cell per run: each segment takes the place of the one before
 * it, then the head steps. A catch draws a new food position into the shared game variables and
 * shortens the task's own timer; the food shape is then placed from those variables.
 */
#include "rules/parasite_task.h"

#include "board/random_cell.h"
#include "toolkit/model_revision.h"

#include <string>

namespace rules {

namespace {

// Moves along one axis per call, trying up, right, down, then left. With the food below and to the
// left, the head goes down to its row first, then left; on the food's cell it stays put.
void stepTowards(toolkit::Shape &head, const toolkit::Shape &food)
{
    if (food.top() < head.top()) {
        head.setTop(head.top() - board::cellStep);
    } else if (head.left() < food.left()) {
        head.setLeft(head.left() + board::cellStep);
    } else if (head.top() < food.top()) {
        head.setTop(head.top() + board::cellStep);
    } else if (food.left() < head.left()) {
        head.setLeft(head.left() - board::cellStep);
    }
}

} // namespace

void runParasiteTask(const ParasiteTask &task)
{
    board::GameVariables &game = task.game;
    board::Pieces &pieces = task.pieces;

    task.random.reseed();
    toolkit::Shape &head = pieces.parasite(1);
    {
        // No poller reads where the parasite is: its steps, ten or more a second, wake
        // none of them. What it catches does.
        const toolkit::ModelRevision::UnreadByPollers unread(head.modelRevision());
        // From the tail forward: in the other order every segment would end up on the head's old
        // cell.
        for (int j = board::parasiteCount; j >= 2; --j) {
            board::moveTo(pieces.parasite(j), board::positionOf(pieces.parasite(j - 1)));
        }
        stepTowards(head, pieces.food());
    }

    if (board::sameCell(head, pieces.food())) {
        const board::Position food = board::randomCell(task.random, board::CellRange::Food);
        game.FoodLeft = food.left;
        game.FoodTop = food.top;
        task.timer.setInterval(task.timer.interval() - 2U); // wraps below 0 by design
    }
    // Done at every run, not only after a catch, so FoodLeft and FoodTop, not the shape, decide
    // where the food is.
    board::moveTo(pieces.food(), {game.FoodLeft, game.FoodTop});
    task.speedFigure.setCaption(std::to_string(task.timer.interval()));
}

} // namespace rules
