/*
 * Draws a piece with QPainter and reads that same drawing back as a map of its pixels.
 * ShapeCoverage::of builds both maps on its first call, by running drawShape on a transparent
 * cell, and later calls share them. A change to the pen or the geometry in drawShape therefore
 * reaches the maps too.
 */
#include "frontend/shape_drawing.h"

#include <QImage>
#include <QPen>

namespace frontend {

void drawShape(QPainter &painter, toolkit::ShapeKind kind, QPoint topLeft, const QColor &fill)
{
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(fill);
    // A 1-pixel pen covers one pixel more than the rectangle's size: 8 gives the 9 pixels 0 to 8.
    const QRect outline(topLeft, QSize(toolkit::Shape::size - 1, toolkit::Shape::size - 1));
    if (kind == toolkit::ShapeKind::Circle) {
        painter.drawEllipse(outline);
    } else {
        painter.drawRect(outline);
    }
}

const ShapeCoverage &ShapeCoverage::of(toolkit::ShapeKind kind)
{
    static const ShapeCoverage square(toolkit::ShapeKind::Square);
    static const ShapeCoverage circle(toolkit::ShapeKind::Circle);
    return kind == toolkit::ShapeKind::Circle ? circle : square;
}

ShapeCoverage::ShapeCoverage(toolkit::ShapeKind kind)
{
    constexpr int size = toolkit::Shape::size;
    QImage cell(size, size, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    {
        QPainter painter(&cell);
        drawShape(painter, kind, QPoint(0, 0), Qt::white);
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Pixel &pixel = pixels_[static_cast<std::size_t>(y * size + x)];
            switch (cell.pixel(x, y)) {
            case 0x00000000U:
                pixel = Pixel::Untouched;
                break;
            case 0xFF000000U:
                pixel = Pixel::Outline;
                break;
            case 0xFFFFFFFFU:
                pixel = Pixel::Fill;
                break;
            default:
                // The pixel stays Untouched, and one such pixel makes the whole shape inexact.
                exact_ = false;
                break;
            }
        }
    }
}

} // namespace frontend
