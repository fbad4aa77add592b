#pragma once

#include <string>

namespace startup {

// The threads Qt's platform runs beside the main one: on X11 its event reader and
// D-Bus's, on Wayland two event readers and D-Bus's. Qt waits for good for one that
// fails to start.
int platformThreads(const std::string &platform);

// Empty where `count` threads can be started beside those running now; else why not.
std::string threadsProblem(int count);

// Why the threads Qt needs cannot start, from pthread_create's error number, naming the
// limit that bit: the user's count of processes (ulimit -u) or the control group's
// (systemd's TasksMax).
std::string threadsError(int error);

// The program opens a dozen descriptors beside the standard streams while it plays
// (the display, the session and accessibility buses, Qt's and GLib's wake-ups), and
// briefly one for each font or picture it reads. Short of them GLib aborts with a core
// dump, fonts and pictures fail to load and each fitting of a caption tries the font
// files again. (A sound server's device takes a few more; short of them the tones are
// silent.) Empty where that many are free under the limit; else why not.
std::string descriptorsProblem();

// Under an address-space limit every thread allocates from the one heap: glibc would
// reserve 64 MB of address space for each new thread's heap of its own, and a later
// thread's stack, finding no room, would leave Qt waiting for it for good.
void shareTheHeapUnderAnAddressLimit();

// Qt's start-up maps its libraries, fonts and first windows into some 110 MB of address
// space, and short of it aborts with a core dump. Empty where the limit leaves room;
// else why not.
std::string addressSpaceProblem();

} // namespace startup
