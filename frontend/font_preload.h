#pragma once

#include <pthread.h>

namespace frontend {

// Fontconfig reads its configuration (some sixty files) and its font caches the first
// time Qt asks it for a font, as the first window is built: 12 ms and more that would
// hold the window back. Begun on a thread of its own while Qt connects to the display,
// the loading is done when Qt asks. Fontconfig loads its configuration once, swapped in
// atomically, so a request that came first would only load it alongside. The thread
// starts on another core than the one Qt's start-up has.
class FontPreload
{
public:
    // Without a thread to spare nothing is begun: Qt loads it itself, as ever.
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload &) = delete;
    FontPreload &operator=(const FontPreload &) = delete;

    // Before the first window is built: Qt asking meanwhile would load it once more.
    void wait();

private:
    pthread_t thread_{};
    bool started_ = false;
};

} // namespace frontend
