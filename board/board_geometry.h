#pragma once

#include "toolkit/widgets.h"

namespace board {

// Positions are the pixel pair (left, top) of a piece inside the board panel.
struct Position
{
    int left = 0;
    int top = 0;

    friend bool operator==(const Position &, const Position &) = default;
};

inline constexpr int cellStep = 8;

// The playable area: 55 columns by 46 rows.
inline constexpr int minimumLeft = 8;
inline constexpr int maximumLeft = 440;
inline constexpr int minimumTop = 16;
inline constexpr int maximumTop = 376;

// Below the playable area: parked segments and the parasite, then parked poison.
inline constexpr int reserveRowTop = 384;
inline constexpr int poisonReserveRowTop = 392;

inline constexpr int segmentCount = 40;
inline constexpr int poisonCount = 10;
inline constexpr int parasiteCount = 4;

inline constexpr bool isOnBoard(Position position)
{
    return position.left >= minimumLeft && position.left <= maximumLeft &&
           position.top >= minimumTop && position.top <= maximumTop;
}

// Segment k = 5 … 40; segments 1 … 4 have no reserve position.
inline constexpr Position segmentReserve(int k)
{
    return {cellStep * (k - 4), reserveRowTop};
}

inline constexpr Position poisonReserve(int i)
{
    return {cellStep * i, poisonReserveRowTop};
}

inline constexpr Position parasiteReserve(int j)
{
    return {408 + cellStep * j, reserveRowTop};
}

inline Position positionOf(const toolkit::Widget &piece)
{
    return {piece.left(), piece.top()};
}

inline void moveTo(toolkit::Widget &piece, Position position)
{
    piece.setLeft(position.left);
    piece.setTop(position.top);
}

// The only collision test of the game: equal tops and equal lefts.
inline bool sameCell(const toolkit::Widget &a, const toolkit::Widget &b)
{
    return a.top() == b.top() && a.left() == b.left();
}

} // namespace board
