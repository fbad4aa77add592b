#pragma once

#include <string>

namespace startup {

// Where the address space (ulimit -v) is used up, so that not even a thread's stack
// finds room, the program's words for it; else empty.
std::string addressSpaceUsedUp();

// Which limit kept a thread from starting: the control group's count of tasks
// (pids.max, systemd's TasksMax), the address space (ulimit -v) or the user's count of
// processes (ulimit -u), in the program's words.
std::string threadLimitReached();

// The program opens a dozen descriptors beside the standard streams while it plays
// (the display, the session and accessibility buses, Qt's and GLib's wake-ups), and
// briefly one for each font or picture it reads. Short of them GLib aborts with a core
// dump, fonts and pictures fail to load and each fitting of a caption tries the font
// files again. (A sound server's device takes a few more; short of them the tones are
// silent.) Empty where that many are free under the limit; else why not.
std::string descriptorsProblem();

// Qt's start-up maps its libraries, fonts and first windows into some 110 MB of address
// space; short of it, Qt 6.8 crashes on a picture it could not allocate, where Qt 6.4
// fails to start a thread. Empty where the limit leaves room; else why not.
std::string addressSpaceProblem();

// Under an address-space limit every thread allocates from the one heap: glibc would
// reserve 64 MB of address space for each new thread's heap of its own, and leave no
// room for the stacks of the threads Qt starts after.
void shareTheHeapUnderAnAddressLimit();

} // namespace startup
