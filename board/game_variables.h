#pragma once

#include "board/board_geometry.h"
#include "toolkit/tracked.h"

#include <cstdint>
#include <string>

namespace board {

// The values of `Direction`.
namespace direction {
inline constexpr const char *up = "nahoru";
inline constexpr const char *down = "dolu";
inline constexpr const char *left = "doleva";
inline constexpr const char *right = "doprava";
} // namespace direction

// Where `cells` steps in `direction` lead from `from`; any other value stays put.
inline Position stepsFrom(Position from, const std::string &direction, int cells = 1)
{
    const int step = cellStep * cells;
    if (direction == direction::down) {
        return {from.left, from.top + step};
    }
    if (direction == direction::left) {
        return {from.left - step, from.top};
    }
    if (direction == direction::right) {
        return {from.left + step, from.top};
    }
    if (direction == direction::up) {
        return {from.left, from.top - step};
    }
    return from;
}

// The variables the periodic tasks share; everything else lives in the widgets.
struct GameVariables
{
    explicit GameVariables(toolkit::ModelRevision &revision)
        : Direction(revision), SnakeLength(revision), PoisonSlot(revision), FoodLeft(revision),
          FoodTop(revision), Paused(revision), ParasiteWindowClosed(revision)
    {
    }

    toolkit::Tracked<std::string> Direction;
    toolkit::Tracked<std::int32_t> SnakeLength;
    toolkit::Tracked<std::int32_t> PoisonSlot;
    toolkit::Tracked<std::int32_t> FoodLeft;
    toolkit::Tracked<std::int32_t> FoodTop;
    toolkit::Tracked<std::int32_t> Paused;
    toolkit::Tracked<std::int32_t> ParasiteWindowClosed;
};

} // namespace board
