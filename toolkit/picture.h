#pragma once

#include <cstdint>
#include <vector>

namespace toolkit {

// A decoded image: rows top to bottom, each pixel 0xAARRGGBB with its color
// premultiplied by its alpha, the painter's own format, so it is shown as it is.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t pixel(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace toolkit
