#pragma once

namespace frontend {

// Whether the X display that DISPLAY names takes a connection.
bool xDisplayAnswers();
// Whether the Wayland compositor's socket that WAYLAND_DISPLAY names takes one.
bool waylandCompositorAnswers();

} // namespace frontend
