/*
 * Packs 32-bit pixels into a JPEG held in memory, and writes a byte vector to disk. The encoder
 * hands libjpeg one scanline at a time from a reused row buffer, then copies the library's output
 * into a vector the caller owns. The two functions share no state, so encoded bytes can be altered
 * before they are written.
 */
#include "tools/jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace tools {

std::vector<unsigned char> encodeJpeg(int width, int height,
                                      const std::vector<std::uint32_t> &pixels,
                                      const JpegOptions &options)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output and may move it as it grows, so buffer and size are final only
    // after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = options.greyscale ? 1 : 3;
    info.in_color_space = options.greyscale ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so it is set before this call. Quality and
    // progression adjust those defaults and would be overwritten if they came first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    // Sized for RGB; greyscale fills just the first width bytes.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            // The narrowing casts keep the low 8 bits, which drops alpha: 0xFF112233 gives 0x11,
            // 0x22 and 0x33.
            const auto r = static_cast<unsigned char>(p >> 16);
            const auto g = static_cast<unsigned char>(p >> 8);
            const auto b = static_cast<unsigned char>(p);
            if (options.greyscale) {
                row[static_cast<std::size_t>(x)] =
                    static_cast<unsigned char>((r * 299 + g * 587 + b * 114) / 1000);
            } else {
                row[static_cast<std::size_t>(x * 3)] = r;
                row[static_cast<std::size_t>(x * 3 + 1)] = g;
                row[static_cast<std::size_t>(x * 3 + 2)] = b;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    // The library took this block with malloc, so it goes back through free, after the copy above.
    std::free(buffer);
    return bytes;
}

bool writeFile(const std::string &path, const std::vector<unsigned char> &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // An empty vector's data() may be null, which fwrite must not be given.
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose flushes buffered data and can fail where fwrite did not. It stands first in the
    // condition so that the file is closed even after a failed write.
    return std::fclose(file) == 0 && written;
}

} // namespace tools
