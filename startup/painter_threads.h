#pragma once

namespace startup {

// Qt's painter cuts a large fill, blend, conversion or scaling into pieces for a pool
// of helper threads and waits until every piece is done: for good where the pool could
// not start its thread (short of memory or of the user's processes), as QThreadPool
// leaves the piece queued for a thread that never comes. So that the pool never has to
// start one while the program plays, before the application is made:
// - from Qt 6.8 on, Qt Gui's own pool, which the painter uses there, is switched off,
//   and the painter paints its pieces on the calling thread;
// - before, the global pool, which the painter uses, gets its one helper now, kept for
//   the program's life. Where it cannot start, Qt says so and the program ends.
void startPainterHelper();

// The threads startPainterHelper starts.
int painterHelperThreads();

} // namespace startup
