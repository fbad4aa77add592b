#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit {

// A decoded image, rows top to bottom, each pixel 0xAARRGGBB in native byte order: the
// format the painter copies onto the screen's as it is, with no conversion. An opaque
// picture (a photo) has an alpha of 0xFF throughout; one with transparency (an icon)
// has its color premultiplied by its alpha.
struct Picture
{
    enum class Format
    {
        Rgb32,
        PremultipliedArgb32
    };

    Picture() = default;
    // Every pixel `argb`; an Rgb32 picture makes it opaque.
    Picture(int pictureWidth, int pictureHeight, Format pictureFormat,
            std::uint32_t argb = 0xFF000000U);

    int width = 0;
    int height = 0;
    Format format = Format::PremultipliedArgb32;
    std::vector<std::uint8_t> bytes; // `height` rows of bytesPerLine()

    std::size_t bytesPerLine() const { return static_cast<std::size_t>(width) * 4; }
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
