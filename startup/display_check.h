#pragma once

namespace frontend {

// Whether the X display that DISPLAY names takes a connection.
bool xDisplayAnswers();
// Whether the Wayland compositor's socket that WAYLAND_DISPLAY names takes one.
bool waylandCompositorAnswers();

// Chooses Qt's platform where the user has named none: X11 where a display answers
// (XWayland too), else Wayland. False where the platform chosen or named has no
// display that answers.
bool chooseDisplay();

} // namespace frontend
