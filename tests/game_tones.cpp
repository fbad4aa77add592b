// Plays the tones of a game on the game's own thread, as the program does: the
// movement tick (100 Hz, 10 ms) every 500 ms for the given number of ticks, then the
// win's rising scale and its last tone. For the sound-server test, which counts them.
//   game_tones TICKS
#include "platform/alsa_tone.h"

#include <csignal>
#include <cstdlib>

int main(int argc, char *argv[])
{
    std::signal(SIGPIPE, SIG_IGN); // as the program's start does
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 120;
    toolkit::SteadyClock clock;
    platform::AlsaTone tone(clock);
    for (int tick = 0; tick < ticks; ++tick) {
        const toolkit::Duration next = clock.now() + toolkit::Milliseconds(500);
        tone.play(100, 10);
        clock.sleepUntil(next);
    }
    for (std::uint32_t frequency = 100; frequency <= 610; frequency += 10) {
        tone.play(frequency, 50);
    }
    tone.play(1000, 100);
    return 0;
}
