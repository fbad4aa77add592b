#pragma once

namespace startup {

// Qt's painter cuts a large fill, blend, conversion or scaling into pieces for a pool
// of helper threads and waits until every piece is done: for good, where a helper
// could not be started (short of memory or of the user's processes). So that it never
// has to start one while the program plays, before the application is made:
// - Qt Gui's own pool, which Qt 6.8 uses, is switched off, and the painter paints its
//   pieces on the calling thread;
// - the global pool, which Qt 6.4 uses, gets its one helper now, kept for the
//   program's life, and the pieces queue for it.
// 0 where the painter will never need a new thread; else, as an error number, why its
// helper could not start.
int startPainterHelper();

// The threads startPainterHelper starts: one before Qt 6.8, none from it on.
int painterHelperThreads();

} // namespace startup
