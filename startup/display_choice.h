#pragma once

#include <string>

namespace startup {

class StartWatchdog;

// Chooses Qt's platform before Qt starts, asking the libraries Qt itself uses whether
// a display lets the program in, so that one Qt could not use is named in the
// program's words rather than with Qt's abort. Of the platforms the user names in
// QT_QPA_PLATFORM, the first that can be used; where none is named, X11 where a
// display lets the program in (XWayland too), else Wayland. Empty where one was
// chosen; else why the program cannot start.
std::string chooseDisplay(StartWatchdog &watchdog);

} // namespace startup
