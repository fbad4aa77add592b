// libFuzzer target: any bytes given to the picture loader end in a picture of at most
// the board's size or in an error message, in bounded memory and time.
#include "platform/jpeg_loader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const toolkit::LoadedPicture loaded = platform::decodeJpeg(data, size, 441, 369);
    if (loaded.picture) {
        const toolkit::Picture &picture = *loaded.picture;
        if (picture.width < 1 || picture.width > 441 || picture.height < 1 ||
            picture.height > 369 ||
            picture.bytes.size() !=
                picture.bytesPerLine() * static_cast<std::size_t>(picture.height) ||
            !loaded.error.empty()) {
            std::abort();
        }
    } else if (loaded.error.empty()) {
        std::abort();
    }
    return 0;
}
