/*
 * Places one poison piece per run, at the slot kept in the shared game variables, then advances
 * the slot.
 */
#include "rules/poison_spawner.h"

#include "board/random_cell.h"

namespace rules {

void runPoisonSpawner(const PoisonSpawner &task)
{
    toolkit::Tracked<std::int32_t> &slot = task.game.PoisonSlot;

    task.random.reseed();
    // The referee lowers the slot too: at 0 a run places nothing and only counts up.
    if (slot >= 1 && slot <= board::poisonCount) {
        board::moveTo(task.pieces.poison(slot),
                      board::randomCell(task.random, board::CellRange::Poison));
    }
    if (slot == board::poisonCount) {
        slot = task.random.Random(board::poisonCount);
    }
    slot += 1;
}

} // namespace rules
