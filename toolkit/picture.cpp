#include "toolkit/picture.h"

#include <cstring>

namespace toolkit {

Picture::Picture(int pictureWidth, int pictureHeight, Format pictureFormat, std::uint32_t argb)
    : width(pictureWidth), height(pictureHeight), format(pictureFormat)
{
    bytes.resize(bytesPerLine() * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            setPixel(x, y, argb);
        }
    }
}

std::uint32_t Picture::pixel(int x, int y) const
{
    const std::uint8_t *at = row(y);
    if (format == Format::Rgb24) {
        at += static_cast<std::size_t>(x) * 3;
        return 0xFF000000U | static_cast<std::uint32_t>(at[0]) << 16 |
               static_cast<std::uint32_t>(at[1]) << 8 | at[2];
    }
    std::uint32_t argb = 0;
    std::memcpy(&argb, at + static_cast<std::size_t>(x) * 4, sizeof argb);
    return argb;
}

void Picture::setPixel(int x, int y, std::uint32_t argb)
{
    std::uint8_t *at = row(y);
    if (format == Format::Rgb24) {
        at += static_cast<std::size_t>(x) * 3;
        at[0] = static_cast<std::uint8_t>(argb >> 16);
        at[1] = static_cast<std::uint8_t>(argb >> 8);
        at[2] = static_cast<std::uint8_t>(argb);
        return;
    }
    std::memcpy(at + static_cast<std::size_t>(x) * 4, &argb, sizeof argb);
}

} // namespace toolkit
