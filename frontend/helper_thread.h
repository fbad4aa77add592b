#pragma once

namespace frontend {

// Qt's painter and image conversions hand large jobs to the global thread pool and
// wait for them; a pool thread that could not be started (a process short of address
// space) would leave that wait, and the program, hanging for ever. The pool is given
// one thread at start-up, kept for the whole run, and never asked for another.
// False when even that one cannot be started: the program cannot paint safely.
bool keepOneHelperThread();

} // namespace frontend
