#pragma once

class TForm1;

namespace rules {

// With crashes disabled: a head one step off the board goes back to the edge cell and
// the snake turns along the wall, away from the nearer end of it.
void runWallGuard(TForm1 &form);

} // namespace rules
