/*
 * Creates the board's image and shapes once; afterwards pieces only change position. The parking
 * methods send them to reserve rows at top 384 and 392, beyond the playable maximum of 376, so
 * isOnBoard is false for a parked piece. They go through the numbered accessors, which check the
 * range.
 */
#include "board/pieces.h"

#include <string>

namespace board {

using toolkit::Shape;
using toolkit::ShapeKind;

Pieces::Pieces(toolkit::GroupBox &panel)
{
    image_ = std::make_unique<toolkit::Image>(panel, "Image1", toolkit::Rect{8, 16, 441, 369});

    auto makeSegment = [&](int k) {
        // Segments 1 to 4 start in play at left 408 to 432; segment 5 waits at left 8 and segment
        // 40 at 288, just before the food at 296.
        const Position at = k <= 4 ? segmentStart(k) : segmentReserve(k);
        segments_[static_cast<std::size_t>(k)] =
            std::make_unique<Shape>(panel, "Shape" + std::to_string(k), at.left, at.top,
                                    ShapeKind::Square, k == 1 ? toolkit::clMaroon : toolkit::clRed);
    };
    auto makeSegments = [&](int first, int last) {
        for (int k = first; k <= last; ++k) {
            makeSegment(k);
        }
    };

    // Drawing order: later pieces are drawn over earlier ones.
    makeSegments(1, 3);
    food_ = std::make_unique<Shape>(panel, "Shape0", foodStart.left, foodStart.top,
                                    ShapeKind::Square, toolkit::clGreen);
    makeSegments(4, 16);
    // Created before 17 to 28, so those lower numbers cover these where they overlap.
    makeSegments(29, 40);
    makeSegments(17, 28);
    for (int i = 1; i <= poisonCount; ++i) {
        const Position at = poisonReserve(i);
        poison_[static_cast<std::size_t>(i)] =
            std::make_unique<Shape>(panel, "Shapep" + std::to_string(i), at.left, at.top,
                                    ShapeKind::Circle, toolkit::clLime);
    }
    for (int j = 1; j <= parasiteCount; ++j) {
        const Position at = parasiteReserve(j);
        parasite_[static_cast<std::size_t>(j)] = std::make_unique<Shape>(
            panel, "Shapeparazit" + std::to_string(j), at.left, at.top, ShapeKind::Square,
            j == 1 ? toolkit::clBackground : toolkit::clAqua);
    }
}

// Expects k of 5 or more, since segmentReserve gives segment 4 left 0; with k = 41 nothing moves.
void Pieces::parkSegmentsFrom(int k)
{
    for (int segmentNumber = k; segmentNumber <= segmentCount; ++segmentNumber) {
        moveTo(segment(segmentNumber), segmentReserve(segmentNumber));
    }
}

void Pieces::parkPoison()
{
    for (int i = 1; i <= poisonCount; ++i) {
        moveTo(poison(i), poisonReserve(i));
    }
}

void Pieces::parkParasite()
{
    for (int j = 1; j <= parasiteCount; ++j) {
        moveTo(parasite(j), parasiteReserve(j));
    }
}

} // namespace board
