#pragma once

#include "toolkit/widgets.h"

#include <QFont>

namespace fonts {

// A model font as Qt's: its height in pixels, and a face the system has in place of
// one it lacks.
QFont toQFont(const toolkit::Font &font);

} // namespace fonts
