#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit {

// A decoded image, rows top to bottom, in a format the painter draws from as it is:
// an opaque picture (a photo) three bytes a pixel, red, green, blue, a quarter less
// than four; one with transparency (an icon) 0xAARRGGBB in native byte order, its color
// premultiplied by its alpha.
struct Picture
{
    enum class Format
    {
        Rgb24,
        PremultipliedArgb32
    };

    Picture() = default;
    // Every pixel `argb`; an Rgb24 picture drops the alpha.
    Picture(int pictureWidth, int pictureHeight, Format pictureFormat,
            std::uint32_t argb = 0xFF000000U);

    int width = 0;
    int height = 0;
    Format format = Format::PremultipliedArgb32;
    std::vector<std::uint8_t> bytes; // `height` rows of bytesPerLine()

    // Rows start on four bytes, as the painter's own images do.
    std::size_t bytesPerLine() const
    {
        const std::size_t used =
            static_cast<std::size_t>(width) * (format == Format::Rgb24 ? 3 : 4);
        return (used + 3) / 4 * 4;
    }
    std::uint8_t *row(int y) { return bytes.data() + static_cast<std::size_t>(y) * bytesPerLine(); }
    const std::uint8_t *row(int y) const
    {
        return bytes.data() + static_cast<std::size_t>(y) * bytesPerLine();
    }

    // 0xAARRGGBB, premultiplied.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
};

} // namespace toolkit
