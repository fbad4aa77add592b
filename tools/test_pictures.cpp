/*
 * Builds named byte blocks for exercising a JPEG loader, wholly in memory. A quadrant picture goes
 * through encodeJpeg, and some results are then damaged on purpose: cut short, or given a false
 * size in the header. The other entries are plain text and an empty file.
 */
#include "tools/test_pictures.h"

namespace tools {

std::vector<std::uint32_t> quadrants(int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division gives an odd column or row to the right or bottom: a width of 5
            // splits into 2 and 3.
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            pixels[static_cast<std::size_t>(y * width + x)] =
                right ? (bottom ? 0xFF0000FFU : 0xFF00FF00U) : (bottom ? 0xFFFFFFFFU : 0xFFFF0000U);
        }
    }
    return pixels;
}

bool declareSize(std::vector<unsigned char> &jpeg, int width, int height)
{
    // The bound keeps i + 8, the last byte written below, inside the vector; data under 9 bytes is
    // never touched.
    for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
        // FF C0 starts a baseline frame and FF C2 a progressive one. Two length bytes and one
        // precision byte follow the marker, so height begins at i + 5 and width at i + 7, high
        // byte first: 65500 becomes FF DC.
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width);
            return true;
        }
    }
    return false;
}

std::vector<std::pair<std::string, std::vector<unsigned char>>> loaderTestFiles()
{
    auto truncated = encodeJpeg(480, 400, quadrants(480, 400));
    // The second half goes, and the end-of-image marker with it.
    truncated.resize(truncated.size() / 2);
    auto hugeBaseline = encodeJpeg(64, 64, quadrants(64, 64));
    // Just the header changes; the compressed data still describes 64 × 64 pixels.
    declareSize(hugeBaseline, 65500, 65500);
    auto hugeProgressive = encodeJpeg(64, 64, quadrants(64, 64), {90, true, false});
    declareSize(hugeProgressive, 65500, 65500);
    return {
        {"baseline.jpg", encodeJpeg(600, 500, quadrants(600, 500))},
        {"progressive.jpg", encodeJpeg(600, 500, quadrants(600, 500), {90, true, false})},
        {"grey.jpg", encodeJpeg(100, 80, quadrants(100, 80), {90, false, true})},
        {"truncated.jpg", truncated},
        {"text.jpg", {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}},
        {"empty.jpg", {}},
        {"huge-baseline.jpg", hugeBaseline},
        {"huge-progressive.jpg", hugeProgressive},
    };
}

} // namespace tools
