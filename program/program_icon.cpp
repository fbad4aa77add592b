/*
 * Draws the icon pixel by pixel, choosing each color from the pixel's distance to the triangle's
 * edges and from a snake outline made of simple formulas. The picture is made on the first call
 * and shared by later ones.
 */
#include "program/program_icon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int iconWidth = 45;
constexpr int iconHeight = 44;
constexpr std::uint32_t transparent = 0x00000000;
constexpr std::uint32_t black = 0xFF000000;
// Opaque, so the premultiplied value equals the plain color.
constexpr std::uint32_t yellow = 0xFFFFCC00;

struct Point
{
    double x;
    double y;
};

// Signed distance from p to the line through a and b; positive on the inner side.
double edgeDistance(Point p, Point a, Point b)
{
    // The cross product over the edge's length. For p (22.5, 30.5) and the bottom edge from (44,
    // 43) to (1, 43), this is -12.5 * -43 / 43 = 12.5, inside. Swapping a and b flips the sign.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return ((p.y - a.y) * dx - (p.x - a.x) * dy) / std::hypot(dx, dy);
}

bool isSnake(double x, double y)
{
    const bool body =
        x >= 10 && x <= 25 && std::abs(y - (35 + 2.5 * std::sin((x - 10) * 0.55))) < 2.0;
    const bool neck = x >= 21.5 && x <= 25 && y >= 18 && y <= 35;
    const double headX = (x - 23.5) / 4.5;
    const double headY = (y - 17) / 3.2;
    const bool head = headX * headX + headY * headY <= 1.0;
    // Starts at 27.5, inside the head's right end at 28, so the two join.
    const bool tongue = x >= 27.5 && x <= 31 && std::abs(y - 17.5 - (x - 27.5) * 0.3) < 0.6;
    return body || neck || head || tongue;
}

} // namespace

std::shared_ptr<const toolkit::Picture> programIcon()
{
    static const std::shared_ptr<const toolkit::Picture> icon = [] {
        auto picture = std::make_shared<toolkit::Picture>(
            iconWidth, iconHeight, toolkit::Picture::Format::PremultipliedArgb32, transparent);
        const Point apex{22.5, 1.0};
        const Point right{44.0, 43.0};
        const Point left{1.0, 43.0};
        for (int y = 0; y < iconHeight; ++y) {
            for (int x = 0; x < iconWidth; ++x) {
                const Point p{x + 0.5, y + 0.5};
                // The smallest distance is negative outside any edge; from 0 up to 2.5 it gives
                // the black border.
                const double inside =
                    std::min({edgeDistance(p, apex, right), edgeDistance(p, right, left),
                              edgeDistance(p, left, apex)});
                std::uint32_t color = transparent;
                if (inside >= 0) {
                    color = inside < 2.5 || isSnake(p.x, p.y) ? black : yellow;
                }
                picture->setPixel(x, y, color);
            }
        }
        return picture;
    }();
    return icon;
}
