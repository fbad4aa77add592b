#pragma once

#include "toolkit/picture_loader.h"

#include <cstddef>

namespace platform {

// JPEG files through libjpeg.
class JpegLoader final : public toolkit::PictureLoader
{
public:
    toolkit::LoadedPicture load(const std::string &path, int maxWidth, int maxHeight) override;
};

// Decodes a JPEG held in memory; `error` names the decoder's error number and text.
toolkit::LoadedPicture decodeJpeg(const unsigned char *data, std::size_t size, int maxWidth,
                                  int maxHeight);

} // namespace platform
