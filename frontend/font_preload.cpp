#include "frontend/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace frontend {

FontPreload::FontPreload()
{
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
    }
}

FontPreload::~FontPreload()
{
    wait();
}

void FontPreload::wait()
{
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace frontend
