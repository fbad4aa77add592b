#include "rules/referee_task.h"

#include "main_window/program.h"

#include <string>

namespace rules {

namespace {

bool headOnPoison(board::Pieces &pieces)
{
    for (int i = 1; i <= board::poisonCount; ++i) {
        if (board::sameCell(pieces.head(), pieces.poison(i))) {
            return true;
        }
    }
    return false;
}

void eatPoison(TForm1 &form)
{
    Program &program = form.program();
    board::Pieces &pieces = form.pieces;

    program.game.SnakeLength -= 1;
    program.tone.play(1000, 10); // sounds even with "Zvuky" off
    program.game.PoisonSlot -= 1;
    for (int i = 1; i <= board::poisonCount; ++i) {
        if (board::sameCell(pieces.head(), pieces.poison(i))) {
            board::moveTo(pieces.poison(i), board::poisonReserve(i));
        }
    }
    pieces.parkSegmentsFrom(5);
}

void biteTail(TForm1 &form)
{
    board::Pieces &pieces = form.pieces;
    for (int k = 5; k <= board::segmentCount; ++k) {
        if (board::sameCell(pieces.head(), pieces.segment(k))) {
            form.program().game.SnakeLength = k - 1;
            pieces.parkSegmentsFrom(k);
            form.beep(50, 100);
        }
    }
}

bool hasCrashed(board::Pieces &pieces)
{
    const toolkit::Shape &head = pieces.head();
    if (!board::isOnBoard(board::positionOf(head))) {
        return true;
    }
    for (int k = 2; k <= board::segmentCount; ++k) {
        if (board::sameCell(head, pieces.segment(k))) {
            return true;
        }
    }
    return false;
}

} // namespace

void runRefereeTask(TForm1 &form)
{
    board::Pieces &pieces = form.pieces;

    form.Label2.setCaption(std::to_string(form.program().game.SnakeLength.get()));
    form.Label4.setCaption(std::to_string(form.Timer1.interval()));

    if (headOnPoison(pieces)) {
        eatPoison(form);
    }
    if (form.CheckBox2.isChecked()) {
        biteTail(form);
    }
    if (form.CheckBox4.isChecked()) {
        return;
    }
    if (hasCrashed(pieces)) {
        form.gameOverEnding();
    }
}

} // namespace rules
