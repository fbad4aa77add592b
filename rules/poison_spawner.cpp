#include "rules/poison_spawner.h"

#include "board/random_cell.h"
#include "main_window/program.h"

namespace rules {

void runPoisonSpawner(TForm1 &form)
{
    Program &program = form.program();
    toolkit::Tracked<std::int32_t> &slot = program.game.PoisonSlot;

    program.random.reseed();
    if (slot >= 1 && slot <= board::poisonCount) {
        board::moveTo(form.pieces.poison(slot),
                      board::randomCell(program.random, board::CellRange::Poison));
    }
    if (slot == board::poisonCount) {
        slot = program.random.Random(board::poisonCount);
    }
    slot += 1;
}

} // namespace rules
