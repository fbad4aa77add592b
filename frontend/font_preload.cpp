#include "frontend/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <malloc.h>

#include <system_error>

namespace frontend {

FontPreload::FontPreload()
{
    try {
        thread_ = std::thread([] {
            FcInit();
            // The loading frees most of what it allocates, in a heap of this thread's
            // own where the address space allows: the pages go back.
            malloc_trim(0);
        });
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
