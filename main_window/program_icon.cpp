/*
 * Computes a 45 by 44 picture from geometry, with no image file to load, and hands out one shared
 * copy. The color of a pixel is chosen from the distances of its centre to the three edges of a
 * triangle and from a snake outline put together from four simple regions.
 */
#include "main_window/program_icon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int iconWidth = 45;
constexpr int iconHeight = 44;
constexpr std::uint32_t transparent = 0x00000000;
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t yellow = 0xFFFFCC00;

struct Point
{
    double x;
    double y;
};

// Signed distance from p to the line through a and b; positive on the inner side.
double edgeDistance(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return ((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

bool isSnake(double x, double y)
{
    // A band less than 2 pixels either side of a sine wave: at x = 9 the sine is 0, so y between
    // 32 and 36 belongs to it.
    const bool body =
        x >= 9 && x <= 29 && std::abs(y - (34 + 2.5 * std::sin((x - 9) * 0.55))) < 2.0;
    const bool neck = x >= 25.5 && x <= 29 && y >= 17 && y <= 34;
    // Dividing by the half-axes turns the ellipse around (29.5, 16) into a unit circle.
    const double headX = (x - 29.5) / 4.5;
    const double headY = (y - 16) / 3.2;
    const bool head = headX * headX + headY * headY <= 1.0;
    const bool tongue = x >= 33 && x <= 37 && std::abs(y - 17 - (x - 33) * 0.3) < 0.6;
    return body || neck || head || tongue;
}

} // namespace

std::shared_ptr<const toolkit::Picture> programIcon()
{
    // Built on the first call only; later calls share the same constant picture.
    static const std::shared_ptr<const toolkit::Picture> icon = [] {
        auto picture = std::make_shared<toolkit::Picture>();
        picture->width = iconWidth;
        picture->height = iconHeight;
        picture->pixels.assign(iconWidth * iconHeight, transparent);
        const Point apex{22.5, 1.0};
        const Point right{44.0, 43.0};
        const Point left{1.0, 43.0};
        for (int y = 0; y < iconHeight; ++y) {
            for (int x = 0; x < iconWidth; ++x) {
                const Point p{x + 0.5, y + 0.5};
                const double inside =
                    std::min({edgeDistance(p, apex, right), edgeDistance(p, right, left),
                              edgeDistance(p, left, apex)});
                std::uint32_t color = transparent;
                if (inside >= 0) {
                    color = inside < 2.5 || isSnake(p.x, p.y) ? black : yellow;
                }
                // Rows are stored from the top down: x = 3, y = 2 lands at 2 * 45 + 3 = 93.
                picture->pixels[static_cast<std::size_t>(y * iconWidth + x)] = color;
            }
        }
        return picture;
    }();
    return icon;
}
