#include "rules/parasite_task.h"

#include "board/random_cell.h"
#include "main_window/program.h"

#include <string>

namespace rules {

namespace {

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

void runParasiteTask(TForm1 &form)
{
    Program &program = form.program();
    board::GameVariables &game = program.game;
    board::Pieces &pieces = form.pieces;

    program.random.reseed();
    for (int j = board::parasiteCount; j >= 2; --j) {
        board::moveTo(pieces.parasite(j), board::positionOf(pieces.parasite(j - 1)));
    }
    toolkit::Shape &head = pieces.parasite(1);
    stepTowards(head, pieces.food());

    if (board::sameCell(head, pieces.food())) {
        const board::Position food = board::randomCell(program.random, board::CellRange::Food);
        game.FoodLeft = food.left;
        game.FoodTop = food.top;
        form.Timer8.setInterval(form.Timer8.interval() - 2U); // wraps below 0 by design
    }
    board::moveTo(pieces.food(), {game.FoodLeft, game.FoodTop});
    form.Label10.setCaption(std::to_string(form.Timer8.interval()));
}

} // namespace rules
