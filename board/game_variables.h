#pragma once

#include "toolkit/tracked.h"

#include <cstdint>
#include <string>

namespace board {

inline constexpr const char *up = "nahoru";
inline constexpr const char *down = "dolu";
inline constexpr const char *left = "doleva";
inline constexpr const char *right = "doprava";

// The variables the periodic tasks share; everything else lives in the widgets.
struct GameVariables
{
    toolkit::Tracked<std::string> Direction;
    toolkit::Tracked<std::int32_t> SnakeLength = 0;
    toolkit::Tracked<std::int32_t> PoisonSlot = 0;
    toolkit::Tracked<std::int32_t> FoodLeft = 0;
    toolkit::Tracked<std::int32_t> FoodTop = 0;
    toolkit::Tracked<std::int32_t> Paused = 0;
    toolkit::Tracked<std::int32_t> ParasiteWindowClosed = 0;
};

} // namespace board
