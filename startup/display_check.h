#pragma once

#include <string>

namespace frontend {

// Chooses Qt's platform where the user has named none: X11 where a display answers
// (XWayland too), else Wayland. Empty where the platform chosen or named has a display
// that answers; else why the program cannot start.
std::string chooseDisplay();

} // namespace frontend
