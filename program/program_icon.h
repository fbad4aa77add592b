#pragma once

#include "toolkit/picture.h"

#include <memory>

// The icon all four windows share: a yellow warning triangle with a black snake
// rearing up in it, 45 × 44 pixels, drawn here rather than shipped as a file.
std::shared_ptr<const toolkit::Picture> programIcon();
