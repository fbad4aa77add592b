#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace startup {

// Watches the program's start, from before Qt until its event loop has run for a
// while. Where the main thread stops, waiting on a server that takes the connection
// and never answers (a display, a compositor, the session or accessibility bus, in
// whatever step), it says which, if it can tell, and ends the program with status 1.
// A start that is slow but busy (a loaded machine, a sanitizer or valgrind build) goes
// on, and so does one whose servers all answer when asked again.
class StartWatchdog
{
public:
    // How long the main thread may wait without working before the watchdog looks why.
    static constexpr std::chrono::seconds patience{3};
    static constexpr const char *patienceInWords = "3 s"; // as the messages say it

    StartWatchdog();
    ~StartWatchdog();
    StartWatchdog(const StartWatchdog &) = delete;
    StartWatchdog &operator=(const StartWatchdog &) = delete;

    // Whether it watches: false where no thread could be started for it.
    bool isWatching() const;
    // Ends the watch, leaving room for the threads the watched start needs.
    void stop();

    // What to say where the next step never ends ("X server displeje :0 přijal
    // spojení, ale …"); empty: only Qt knows what it waits on, and the watchdog asks
    // the buses itself.
    void waitingFor(std::string silence);
    // Once Qt's event loop is about to run: the watch ends when the loop has run
    // freely for as long as the watchdog's patience.
    void watchTheEventLoop();

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace startup
