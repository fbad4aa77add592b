#pragma once

class TForm1;

namespace rules {

// Between moves: the score figures, poison, tail biting and crashes, in that order.
void runRefereeTask(TForm1 &form);

} // namespace rules
