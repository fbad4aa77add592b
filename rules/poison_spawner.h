#pragma once

class TForm1;

namespace rules {

// Places poison piece number PoisonSlot on a random cell and counts on, wrapping to a
// random piece after the tenth.
void runPoisonSpawner(TForm1 &form);

} // namespace rules
