#pragma once

#include "toolkit/picture_loader.h"

#include <string>

namespace platform {

// JPEG files through libjpeg. A relative path is read below the working directory
// where that holds the path's first folder (pozadi/), else below `installedFolder`:
// the installed game finds its pictures from any directory, and a folder of the
// player's own still wins.
class JpegLoader final : public toolkit::PictureLoader
{
public:
    explicit JpegLoader(std::string installedFolder = {});

    toolkit::LoadedPicture load(const std::string &path, int maxWidth, int maxHeight) override;

private:
    std::string located(const std::string &path) const;

    std::string installedFolder_;
};

} // namespace platform
