#pragma once

class TForm1;

namespace rules {

// One step of the snake: trail, head step, eating, growth and speed-up; the win at
// length 40. Crashes are the referee's business.
void runMovementTask(TForm1 &form);

} // namespace rules
