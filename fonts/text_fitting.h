#pragma once

#include "toolkit/widgets.h"

#include <QFont>

#include <functional>

namespace fonts {

// Captions under whatever fonts a system has: where the face that stands in runs wider
// than the caption's room, the largest size of it that fits, but no smaller than this.
inline constexpr int smallestPixelSize = 7;

// `font` at the largest pixel size, at most its own, at which `width` of it fits `room`.
QFont fittedFont(QFont font, int room, const std::function<int(const QFont &)> &width);

// How wide a label may grow: up to the next control to its right on its row, with a
// pixel between them, or to the inside of its container. `height`: the label's own.
int labelRoom(const toolkit::Label &label, int height);

} // namespace fonts
