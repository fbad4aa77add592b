#pragma once

#include "toolkit/widgets.h"

#include <QColor>
#include <QPainter>
#include <QPoint>

#include <array>
#include <cstdint>

namespace frontend {

// A piece as the painter draws it: a 1-pixel black outline over its fill, in the
// 9 × 9 cell from `topLeft`.
void drawShape(QPainter &painter, toolkit::ShapeKind kind, QPoint topLeft, const QColor &fill);

// Which pixels of its cell a piece's outline and fill cover, learnt once from the
// painter's own drawing, so that a cell composed pixel by pixel shows what it draws.
class ShapeCoverage
{
public:
    enum class Pixel : std::uint8_t
    {
        Untouched, // what lies below shows through (a circle's corners)
        Outline,
        Fill,
    };

    static const ShapeCoverage &of(toolkit::ShapeKind kind);

    // False where the painter drew a pixel neither in the outline's color nor the
    // fill's (an antialiased edge): such a shape is left to the painter.
    bool isExact() const { return exact_; }
    Pixel at(int x, int y) const
    {
        return pixels_[static_cast<std::size_t>(y * toolkit::Shape::size + x)];
    }

private:
    explicit ShapeCoverage(toolkit::ShapeKind kind);

    std::array<Pixel, toolkit::Shape::size * toolkit::Shape::size> pixels_{};
    bool exact_ = true;
};

} // namespace frontend
