/*
 * Fills and accesses a picture's pixels as 32-bit values inside its byte buffer, with setPixel()
 * keeping Rgb32 pictures opaque.
 */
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
    std::uint32_t argb = 0;
    // Pixel x starts at byte 4x of its row. Copying avoids reading the byte buffer through a
    // 32-bit pointer; neither coordinate is range-checked.
    std::memcpy(&argb, row(y) + static_cast<std::size_t>(x) * 4, sizeof argb);
    return argb;
}

void Picture::setPixel(int x, int y, std::uint32_t argb)
{
    if (format == Format::Rgb32) {
        // Forces alpha to 0xFF: 0x00112233 is stored as 0xFF112233.
        argb |= 0xFF000000U;
    }
    std::memcpy(row(y) + static_cast<std::size_t>(x) * 4, &argb, sizeof argb);
}

} // namespace toolkit
