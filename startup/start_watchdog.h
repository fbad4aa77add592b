#pragma once

#include <chrono>
#include <memory>

namespace startup {

// Watches the program's start, from before Qt until its event loop has run for a
// while. A start that moves on, however slowly (a loaded machine, a sanitizer or
// valgrind build, servers that answer late), goes on; one in which no thread has
// stirred for the watchdog's patience waits on a server that will not answer: the
// watchdog names it, where it can tell which from the connection waited on, and
// ends the program with status 1.
class StartWatchdog
{
public:
    static constexpr std::chrono::seconds patience{10};

    // Where there is room for it beside the threads Qt starts; else the start goes
    // unwatched.
    explicit StartWatchdog(int threadsQtStarts);
    ~StartWatchdog();
    StartWatchdog(const StartWatchdog &) = delete;
    StartWatchdog &operator=(const StartWatchdog &) = delete;

    // Once Qt's event loop is about to run: the watch ends when the loop has run for a
    // few seconds, the accessibility bus's connection with them.
    void watchTheEventLoop();

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace startup
