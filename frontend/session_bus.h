#pragma once

#include <string>

namespace frontend {

// What D-Bus looks at to find the session bus.
struct BusEnvironment
{
    const char *address;          // DBUS_SESSION_BUS_ADDRESS
    const char *display;          // DISPLAY
    const char *runtimeDirectory; // XDG_RUNTIME_DIR
    unsigned userId;
    const char *launcher; // the program that D-Bus runs to start a bus for the display
};

// The session bus address to name where D-Bus, left to itself, would start a bus for
// the X display through a launcher that is not installed: it would fork the whole
// program for nothing and wait for it, a tenth of the start-up on a small machine.
// The address named is the bus's usual place, where there is none, so the connection
// fails at once, as it would have after the fork. Empty where D-Bus finds a bus, could
// start one, or would not try.
std::string addressSparingAHopelessBusLaunch(const BusEnvironment &environment);

// Names that address for this process, where there is one. Call before Qt starts.
void spareAHopelessBusLaunch();

} // namespace frontend
