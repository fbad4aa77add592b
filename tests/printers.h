#pragma once

// How the model's values read in a failing test's message, instead of their bytes.
// Every test file sees these, as the test targets take this header first
// (tests/CMakeLists.txt): a file that compared positions without them would have
// Google Test print bytes, and the linker might keep its printer for every file.
#include "board/board_geometry.h"
#include "toolkit/color.h"
#include "toolkit/tracked.h"

#include <gtest/gtest.h>

#include <ostream>

namespace board {

inline void PrintTo(const Position &position, std::ostream *out)
{
    *out << "{" << position.left << ", " << position.top << "}";
}

} // namespace board

namespace toolkit {

inline void PrintTo(const Color &color, std::ostream *out)
{
    switch (color.system) {
    case SystemColor::None:
        *out << "rgb(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue)
             << ")";
        return;
    case SystemColor::ButtonFace:
        *out << "clBtnFace";
        return;
    case SystemColor::Window:
        *out << "clWindow";
        return;
    case SystemColor::HotLight:
        *out << "clHotLight";
        return;
    case SystemColor::Background:
        *out << "clBackground";
        return;
    }
    *out << "system color " << int(color.system);
}

template <typename T> void PrintTo(const Tracked<T> &value, std::ostream *out)
{
    *out << ::testing::PrintToString(value.get());
}

} // namespace toolkit
