#pragma once

class QString;
class QWidget;

namespace accessibility {

// What assistive technology (a screen reader, through the AT-SPI bus) is told of the
// program's windows beyond Qt's defaults, so that it sees them as they look and acts
// on them as a click does: the windows as frames, the radio buttons as radio buttons
// (Qt calls a radio button that leaves its group to the program a check box), the
// gauge with its value, the status caption as a status bar. Their Toggle and Press
// actions click. Installed once, before the first window is built.
void installAccessibility();

// The Qt properties that mark one of the program's windows, and the label that is
// the status caption.
inline constexpr const char *windowProperty = "kolovratWindow";
inline constexpr const char *statusProperty = "kolovratStatus";

// Tells a screen reader `text` unasked, as news from `window`: the start and end of a
// game, a key field's new mark. Orca reads out a notification as it is shown, while a
// changed name or description it reads only of the control that has the focus.
void announce(QWidget *window, const QString &text);

} // namespace accessibility
