#pragma once

#include "tools/jpeg_writer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tools {

// Four colored quadrants (red, green / white, blue), easy to check after lossy coding.
std::vector<std::uint32_t> quadrants(int width, int height);

// Rewrites a JPEG's frame header to declare another size; false if it has none.
bool declareSize(std::vector<unsigned char> &jpeg, int width, int height);

// The picture loader's test files by name: baseline, progressive, greyscale,
// truncated, not a JPEG, empty, and two declaring 65500 × 65500.
std::vector<std::pair<std::string, std::vector<unsigned char>>> loaderTestFiles();

} // namespace tools
