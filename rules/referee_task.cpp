/*
 * Judges the board as the shapes stand. Poison and tail biting come first and may shorten the
 * snake and park segments, so the crash test that follows compares the head with the segments as
 * they are left by then.
 */
#include "rules/referee_task.h"

#include "board/board_geometry.h"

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

// The length falls by one however many poison pieces share the head's cell, but each of them goes
// back to its own reserve place.
void eatPoison(const RefereeTask &task)
{
    board::Pieces &pieces = task.pieces;

    task.game.SnakeLength -= 1;
    task.tone.play(1000, 10); // sounds even with "Zvuky" off
    task.game.PoisonSlot -= 1;
    for (int i = 1; i <= board::poisonCount; ++i) {
        if (board::sameCell(pieces.head(), pieces.poison(i))) {
            board::moveTo(pieces.poison(i), board::poisonReserve(i));
        }
    }
    pieces.parkSegmentsFrom(5);
}

// A head on segment 8 leaves a length of 7. The search begins at 5 because the tightest loop
// without reversing, four steps around a 2 × 2 block, brings the head onto segment 5.
void biteTail(const RefereeTask &task)
{
    board::Pieces &pieces = task.pieces;
    for (int k = 5; k <= board::segmentCount; ++k) {
        if (board::sameCell(pieces.head(), pieces.segment(k))) {
            task.game.SnakeLength = k - 1;
            pieces.parkSegmentsFrom(k);
            task.window.beep(50, 100);
        }
    }
}

bool hasCrashed(board::Pieces &pieces)
{
    const toolkit::Shape &head = pieces.head();
    if (!board::isOnBoard(board::positionOf(head))) {
        return true;
    }
    // The length is not consulted: parked segments are compared too, so they must lie where the
    // head is not.
    for (int k = 2; k <= board::segmentCount; ++k) {
        if (board::sameCell(head, pieces.segment(k))) {
            return true;
        }
    }
    return false;
}

} // namespace

void runRefereeTask(const RefereeTask &task)
{
    board::Pieces &pieces = task.pieces;

    // Written before the rulings below, so a length they change shows only at the next run.
    task.lengthFigure.setCaption(std::to_string(task.game.SnakeLength.get()));
    task.speedFigure.setCaption(std::to_string(task.movement.interval()));

    if (headOnPoison(pieces)) {
        eatPoison(task);
    }
    if (task.tailBiting.isChecked()) {
        biteTail(task);
    }
    if (task.crashesDisabled.isChecked()) {
        return;
    }
    if (hasCrashed(pieces)) {
        task.window.gameOverEnding();
    }
}

} // namespace rules
