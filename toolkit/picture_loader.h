#pragma once

#include "toolkit/picture.h"

#include <memory>
#include <string>

namespace toolkit {

struct LoadedPicture
{
    std::shared_ptr<const Picture> picture; // null when the load failed
    std::string error;                      // the message for the player otherwise
};

// Loads a picture file for an image widget of at most maxWidth × maxHeight pixels:
// only that top-left part is decoded, so a huge picture costs no more than a small one.
class PictureLoader
{
public:
    virtual ~PictureLoader() = default;
    virtual LoadedPicture load(const std::string &path, int maxWidth, int maxHeight) = 0;
};

} // namespace toolkit
