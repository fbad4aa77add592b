#pragma once

#include <string>

namespace frontend {

// Qt's platform runs up to three threads beside the main one (on X11 its event reader
// and D-Bus's, on Wayland two event readers and D-Bus's), and waits for good for one
// that fails to start; its painter has one helper. Empty where that many can be
// started now; else why not.
std::string toolkitThreadsProblem();

// Why the threads Qt needs cannot start, from pthread_create's error number.
std::string threadsProblem(int error);

// The program keeps a dozen descriptors open while it plays (the display, the session
// and accessibility buses, Qt's and GLib's wake-ups, the standard streams), more with a
// sound server's device, and briefly one for each font or picture it reads. Short of
// them GLib aborts with a core dump, fonts and pictures fail to load and each fitting
// of a caption tries the font files again. Empty where the limit leaves room (32, more
// than twice what it uses); else why not.
std::string descriptorsProblem();

// Under an address-space limit every thread allocates from the one heap: glibc would
// reserve 64 MB of address space for each new thread's heap of its own, and a later
// thread's stack, finding no room, would leave Qt waiting for it for good.
void shareTheHeapUnderAnAddressLimit();

// Qt's start-up maps its libraries, fonts and first windows into some 110 MB of address
// space, and short of it aborts with a core dump. Empty where the limit leaves room;
// else why not.
std::string addressSpaceProblem();

} // namespace frontend
