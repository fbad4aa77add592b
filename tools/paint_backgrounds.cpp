// Paints the four background pictures of pozadi/: run it from the project root
// (`build/paint_backgrounds pozadi`) to make them anew.
#include "tools/jpeg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int width = 480;
constexpr int height = 400;

std::uint32_t rgb(double r, double g, double b)
{
    auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)); };
    return 0xFF000000U | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

// A repeatable hash noise in 0 … 1.
double noise(int x, int y)
{
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393U + static_cast<std::uint32_t>(y) * 668265263U;
    h = (h ^ (h >> 13)) * 1274126177U;
    return static_cast<double>((h ^ (h >> 16)) & 0xFFFFU) / 65535.0;
}

// Plain and quiet: a pale sand color with a faint grain, so pieces stand out.
std::uint32_t calm(int x, int y)
{
    const double grain = (noise(x, y) - 0.5) * 6;
    return rgb(232 + grain, 228 + grain, 212 + grain);
}

// A meadow under a morning sky, with rolling hills.
std::uint32_t meadow(int x, int y)
{
    const double hill = 150 + 25 * std::sin(x / 57.0) + 12 * std::sin(x / 23.0 + 1.3);
    if (y < hill) {
        const double t = y / hill;
        return rgb(mix(150, 210, t), mix(195, 230, t), mix(245, 240, t));
    }
    const double depth = (y - hill) / (height - hill);
    const double blade = noise(x, y / 3) * 30;
    return rgb(mix(90, 40, depth) + blade / 3, mix(170, 110, depth) + blade, mix(60, 30, depth));
}

// A sunset over the sea: a warm sky, the sun on the horizon and its rippled glitter.
std::uint32_t sunset(int x, int y)
{
    constexpr double horizon = 230;
    const double sunX = 300;
    const double sunY = horizon - 10;
    if (y < horizon) {
        const double t = y / horizon;
        const double distance = std::hypot(x - sunX, y - sunY);
        if (distance < 38) {
            return rgb(255, 236, 150);
        }
        const double glow = std::max(0.0, 1 - distance / 200) * 60;
        return rgb(mix(70, 250, t) + glow, mix(40, 140, t) + glow, mix(110, 90, t));
    }
    const double t = (y - horizon) / (height - horizon);
    const double ripple = std::sin(y * 0.9 + std::sin(x * 0.05) * 3);
    const double glitter = std::abs(x - sunX) < 60 * (1 - t * 0.5) && ripple > 0.6 ? 90 : 0;
    return rgb(mix(60, 20, t) + glitter * 2, mix(50, 30, t) + glitter * 1.5,
               mix(110, 70, t) + glitter);
}

// A night sky full of stars above a dark forest line, with a crescent moon.
std::uint32_t night(int x, int y)
{
    const double treeLine = 320 + 18 * std::abs(std::sin(x / 9.0)) + 10 * std::sin(x / 41.0);
    if (y > treeLine) {
        return rgb(10, 25, 18);
    }
    const double moon = std::hypot(x - 90, y - 80);
    const double shadow = std::hypot(x - 104, y - 72);
    if (moon < 30 && shadow >= 28) {
        return rgb(245, 240, 200);
    }
    const double t = y / 400.0;
    const double star = noise(x, y) > 0.996 ? 200 * noise(y, x) : 0;
    return rgb(mix(5, 30, t) + star, mix(10, 40, t) + star, mix(40, 90, t) + star);
}

bool paint(const std::string &path, const std::function<std::uint32_t(int, int)> &painter)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<std::size_t>(y * width + x)] = painter(x, y);
        }
    }
    return tools::writeFile(path, tools::encodeJpeg(width, height, pixels));
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string folder = argc > 1 ? argv[1] : "pozadi";
    const bool painted = paint(folder + "/none.jpg", calm) && paint(folder + "/01.jpg", meadow) &&
                         paint(folder + "/02.jpg", sunset) && paint(folder + "/03.jpg", night);
    if (!painted) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
