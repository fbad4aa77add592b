#include "platform/jpeg_loader.h"

#include "platform/system_text.h"

#include <bit>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {

using toolkit::LoadedPicture;
using toolkit::Picture;

namespace {

// libjpeg's own handler would end the program; this one jumps back to the decoder.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int badData;     // the first warning that the data is bad, or 0
    int systemError; // errno when the decoder gave up or warned, for a failed read
    bool tooManyScans;
};

void onError(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    errors->systemError = errno;
    std::longjmp(errors->jump, 1);
}

// Warnings that mean the picture shown would be wrong: its data ends early, or the
// decoder met data it could not make sense of. Others (an unknown JFIF version,
// padding before the end-of-image marker) leave the picture whole.
bool meansBadData(const jpeg_error_mgr &errors)
{
    switch (errors.msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_TOO_MUCH_DATA:
        return true;
    case JWRN_EXTRANEOUS_DATA:
        // Bytes left over inside the image data; before the end-of-image marker, the
        // whole picture has been read already.
        return errors.msg_parm.i[1] != 0xD9;
    default:
        return false;
    }
}

void onMessage(j_common_ptr info, int level)
{
    // Warnings stay silent, but a picture with bad data is reported as broken rather
    // than shown smeared or half grey.
    if (level < 0 && meansBadData(*info->err)) {
        auto *errors = reinterpret_cast<ErrorManager *>(info->err);
        if (errors->badData == 0) {
            errors->systemError = errno;
            errors->badData = info->err->msg_code;
        }
    }
}

// A progressive picture may repeat its scans without end, and each costs a pass over
// the whole picture; real ones have about ten. libjpeg-turbo's own tools offer the
// same limit.
constexpr int maximumScans = 100;

void onProgress(j_common_ptr info)
{
    auto *decompressor = reinterpret_cast<j_decompress_ptr>(info);
    if (decompressor->input_scan_number > maximumScans) {
        auto *errors = reinterpret_cast<ErrorManager *>(info->err);
        errors->tooManyScans = true;
        std::longjmp(errors->jump, 1);
    }
}

// A progressive picture is held whole as coefficients, two bytes a sample: a
// 50-megapixel photo without color subsampling needs 300 MB. A declared
// 65500 × 65500 needs 13 GB and is refused.
constexpr long decoderMemoryLimit = 384L * 1024 * 1024;

struct Decoder
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};

    Decoder()
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = onError;
        errors.base.emit_message = onMessage;
        progress.progress_monitor = onProgress;
    }

    std::string errorText()
    {
        if (errors.tooManyScans) {
            return "obrázek má více než " + std::to_string(maximumScans) +
                   " průchodů (scans), tolik jich žádný skutečný obrázek nemá";
        }
        // Past the limit the decoder asks for a backing store it does not have; on a
        // 32-bit system the sizes it adds up overflow first, and it says it is out of
        // memory. Its own words ("Backing store not supported") tell the player nothing.
        if (errors.base.msg_code == JERR_NO_BACKING_STORE ||
            errors.base.msg_code == JERR_OUT_OF_MEMORY) {
            return "obrázek " + std::to_string(info.image_width) + " × " +
                   std::to_string(info.image_height) +
                   " bodů je příliš velký: jeho dekódování by potřebovalo víc než " +
                   std::to_string(decoderMemoryLimit / (1024 * 1024)) + " MB paměti";
        }
        char text[JMSG_LENGTH_MAX] = {};
        errors.base.format_message(reinterpret_cast<j_common_ptr>(&info), text);
        return "chyba dekodéru JPEG č. " + std::to_string(errors.base.msg_code) + " (" + text + ")";
    }
};

// Where the compressed bytes come from: a file read as needed, or memory.

// Everything that must survive a jump back lives behind references set before setjmp.
bool decodeInto(Decoder &decoder, std::FILE *file, int maxWidth, int maxHeight, Picture &picture,
                std::vector<unsigned char> &row)
{
    jpeg_decompress_struct &info = decoder.info;
    if (setjmp(decoder.errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &decoder.progress;
    // Past this the decoder gives up instead of allocating for a huge progressive picture.
    info.mem->max_memory_to_use = decoderMemoryLimit;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // Pixels as the painter's 0xFFRRGGBB in native byte order.
    constexpr J_COLOR_SPACE nativeRgb32 =
        std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    info.out_color_space = cmyk ? JCS_CMYK : nativeRgb32;
    jpeg_start_decompress(&info);

    const int width = std::min(maxWidth, static_cast<int>(info.output_width));
    const int height = std::min(maxHeight, static_cast<int>(info.output_height));
    JDIMENSION cropOffset = 0;
    JDIMENSION cropWidth = static_cast<JDIMENSION>(width);
    jpeg_crop_scanline(&info, &cropOffset, &cropWidth);

    picture.width = width;
    picture.height = height;
    picture.format = Picture::Format::Rgb32;
    picture.bytes.assign(picture.bytesPerLine() * static_cast<std::size_t>(height), 0);
    row.resize(static_cast<std::size_t>(info.output_width) *
               static_cast<std::size_t>(info.output_components));
    for (int y = 0; y < height; ++y) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        if (decoder.errors.badData != 0) {
            decoder.errors.base.msg_code = decoder.errors.badData;
            return false;
        }
        std::uint8_t *out = picture.row(y);
        if (!cmyk) {
            std::memcpy(out, row.data(), static_cast<std::size_t>(width) * 4);
            continue;
        }
        const unsigned char *in = row.data();
        for (int x = 0; x < width; ++x, in += 4) {
            // Adobe writes CMYK inverted: 255 means no ink.
            const unsigned k = in[3];
            picture.setPixel(x, y,
                             (in[0] * k / 255) << 16 | (in[1] * k / 255) << 8 | in[2] * k / 255);
        }
    }
    // The rest of the picture cannot be seen, but damage there must refuse it all the
    // same: its data is read through, the rows skipped without being turned into
    // pixels. The last row is read: a skip to the end would stop reading at once.
    if (info.output_scanline + 1 < info.output_height && decoder.errors.badData == 0) {
        jpeg_skip_scanlines(&info, info.output_height - info.output_scanline - 1);
    }
    while (info.output_scanline < info.output_height && decoder.errors.badData == 0) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    if (decoder.errors.badData == 0) {
        jpeg_finish_decompress(&info);
    }
    if (decoder.errors.badData != 0) {
        decoder.errors.base.msg_code = decoder.errors.badData;
        return false;
    }
    return true;
}

struct Decoded
{
    LoadedPicture result;
    int systemError = 0; // errno at the decoder's last complaint
};

Decoded decode(std::FILE *file, int maxWidth, int maxHeight)
{
    Decoder decoder;
    auto picture = std::make_shared<Picture>();
    std::vector<unsigned char> row;
    Decoded decoded;
    if (decodeInto(decoder, file, maxWidth, maxHeight, *picture, row)) {
        decoded.result.picture = std::move(picture);
    } else {
        decoded.result.error = decoder.errorText();
        decoded.systemError = decoder.errors.systemError;
    }
    jpeg_destroy_decompress(&decoder.info);
    return decoded;
}

// Opens a picture for reading without waiting: a named pipe or a device would keep
// the thread in open() or in the first read until something wrote to it. Only a
// regular file, links followed, is read. Returns null with errno, or with `refusal`
// set for what the system has no word for.
std::FILE *openRegularFile(const std::string &path, const char *&refusal)
{
    refusal = nullptr;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;
        } else {
            refusal = "není obyčejný soubor";
        }
        return nullptr;
    }
    std::FILE *file = ::fdopen(descriptor, "rb");
    if (file == nullptr) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
    }
    return file;
}

// The path from the root, for the player to find the file. With the working directory
// gone, the system cannot say where it was; the shell's $PWD still does.
std::string absolutePath(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (!error) {
        return absolute.string();
    }
    const char *workingDirectory = std::getenv("PWD");
    if (workingDirectory != nullptr && workingDirectory[0] == '/') {
        return (std::filesystem::path(workingDirectory) / path).string();
    }
    return path;
}

} // namespace

JpegLoader::JpegLoader(std::string installedFolder) : installedFolder_(std::move(installedFolder))
{
}

std::string JpegLoader::located(const std::string &path) const
{
    if (installedFolder_.empty() || path.empty() || path.front() == '/') {
        return path;
    }
    struct stat found
    {
    };
    const std::string first = path.substr(0, path.find('/'));
    return stat(first.c_str(), &found) == 0 ? path : installedFolder_ + "/" + path;
}

LoadedPicture JpegLoader::load(const std::string &relativePath, int maxWidth, int maxHeight)
{
    const std::string path = located(relativePath);
    // Named only when the load fails: a picture loaded as it should needs no message.
    const auto message = [&path](const std::string &reason) {
        return "Obrázek \"" + fileNameAsUtf8(absolutePath(path)) + "\" nelze načíst: " + reason;
    };

    const char *refusal = nullptr;
    std::FILE *file = openRegularFile(path, refusal);
    if (file == nullptr) {
        const int error = errno;
        return {nullptr, message(refusal != nullptr ? std::string(refusal) : systemReason(error))};
    }
    Decoded decoded = decode(file, maxWidth, maxHeight);
    // A read that failed looks like the end of the data to the decoder; the system's
    // reason is the one to give.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    LoadedPicture &result = decoded.result;
    if (!result.picture) {
        result.error =
            message(readFailed && decoded.systemError != 0 ? systemReason(decoded.systemError)
                                                           : result.error);
    }
    return result;
}

} // namespace platform
