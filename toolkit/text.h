#pragma once

#include <cstddef>
#include <string_view>

namespace toolkit {

// Characters as the player counts them: code points of the UTF-8 text, so "č" is one.
inline std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char byte : utf8) {
        if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) {
            ++count;
        }
    }
    return count;
}

} // namespace toolkit
