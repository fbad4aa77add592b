#pragma once

#include <pthread.h>

namespace platform {

// Starts `body(argument)` on a new thread that first runs on another core than `core`,
// where the caller may run on another, and from its first instruction may run wherever
// the caller may. When no core is idle at that moment, Linux may queue a new thread on
// the core it was created from, behind its creator, and move one of them to a core gone
// idle only at the scheduler's next balancing, a millisecond and more later: `core` is
// the creator's own (sched_getcpu), which it needs for itself. False when no thread
// could be started.
bool startThreadAwayFrom(int core, pthread_t &thread, void (*body)(void *), void *argument);

} // namespace platform
