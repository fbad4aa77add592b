#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct JpegOptions
{
    int quality = 90;
    bool progressive = false;
    bool greyscale = false;
};

// Encodes rows of 0xAARRGGBB pixels as JPEG bytes.
std::vector<unsigned char> encodeJpeg(int width, int height,
                                      const std::vector<std::uint32_t> &pixels,
                                      const JpegOptions &options = {});

bool writeFile(const std::string &path, const std::vector<unsigned char> &bytes);

} // namespace tools
