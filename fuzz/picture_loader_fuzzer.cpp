// libFuzzer target: any bytes given to the picture loader, as the file the player
// chose, end in a picture of at most the board's size or in an error message, in
// bounded memory and time. The bytes go through a file in memory and the loader's own
// path, as a picture on disk does.
#include "platform/jpeg_loader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

const int file = memfd_create("picture", MFD_CLOEXEC);
const std::string path = "/proc/self/fd/" + std::to_string(file);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (file < 0 || ftruncate(file, 0) != 0 ||
        pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    platform::JpegLoader loader;
    const toolkit::LoadedPicture loaded = loader.load(path, 441, 369);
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
