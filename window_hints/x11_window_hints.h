#pragma once

#include <QMargins>

class QWidget;

namespace window_hints {

// What the window manager is asked for beyond what Qt's window flags say. Each call
// does nothing on a platform other than X11.

// A title bar with no buttons and a border: no system menu, no minimise, maximise or
// close. Call it for a created window before it is first mapped; managers read these
// hints when they take the window on.
void requestTitleAndBorderOnly(QWidget &window, bool resizable);

// Asks the manager not to activate the window when it next maps it: no user input
// has happened in it since (a user time of 0).
void requestNoActivationOnMap(QWidget &window);

// How far a top-level window's frame reaches beyond its client area; none while the
// window manager has not framed it. On X11 the manager's own word for it
// (_NET_FRAME_EXTENTS), which holds even while Qt's idea of the frame lags behind.
QMargins frameMarginsOf(const QWidget &window);

// True on the X11 platform, where the program places its windows itself.
bool isX11Platform();

} // namespace window_hints
