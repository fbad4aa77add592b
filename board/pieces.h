#pragma once

#include "board/board_geometry.h"
#include "toolkit/verify.h"

#include <array>
#include <memory>

namespace board {

// The background image and every piece of the board, created inside the board panel
// in drawing order. Nothing is created or destroyed after this.
class Pieces
{
public:
    explicit Pieces(toolkit::GroupBox &panel);

    toolkit::Image &image() { return *image_; }
    toolkit::Shape &food() { return *food_; }
    // Numbered from 1, as the pieces are named.
    toolkit::Shape &segment(int k)
    {
        KOLOVRAT_VERIFY(k >= 1 && k <= segmentCount);
        return *segments_[static_cast<std::size_t>(k)];
    }
    toolkit::Shape &head() { return segment(1); }
    toolkit::Shape &poison(int i)
    {
        KOLOVRAT_VERIFY(i >= 1 && i <= poisonCount);
        return *poison_[static_cast<std::size_t>(i)];
    }
    toolkit::Shape &parasite(int j)
    {
        KOLOVRAT_VERIFY(j >= 1 && j <= parasiteCount);
        return *parasite_[static_cast<std::size_t>(j)];
    }

    static constexpr Position foodStart{296, 384};
    static constexpr Position segmentStart(int k) { return {400 + cellStep * k, 184}; }

    void parkSegmentsFrom(int k);
    void parkPoison();
    void parkParasite();

private:
    std::unique_ptr<toolkit::Image> image_;
    std::unique_ptr<toolkit::Shape> food_;
    std::array<std::unique_ptr<toolkit::Shape>, segmentCount + 1> segments_; // [1] is the head
    std::array<std::unique_ptr<toolkit::Shape>, poisonCount + 1> poison_;
    std::array<std::unique_ptr<toolkit::Shape>, parasiteCount + 1> parasite_;
};

} // namespace board
