#include "frontend/font_preload.h"

#include "platform/thread_start.h"

#include <fontconfig/fontconfig.h>

#include <malloc.h>
#include <sched.h>

namespace frontend {

namespace {

void loadFonts(void *)
{
    FcInit();
    // The loading frees most of what it allocates, in a heap of this thread's own where
    // the address space allows: the pages go back.
    malloc_trim(0);
}

} // namespace

FontPreload::FontPreload()
    : started_(platform::startThreadAwayFrom(sched_getcpu(), thread_, loadFonts, nullptr))
{
}

FontPreload::~FontPreload()
{
    wait();
}

void FontPreload::wait()
{
    if (started_) {
        pthread_join(thread_, nullptr);
        started_ = false;
    }
}

} // namespace frontend
