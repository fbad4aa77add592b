#pragma once

#include <cstdint>

namespace rules {

// What the rules ask of the window that runs them: its tones, which sound only with
// its sound option ticked, and the two endings of a game.
class GameWindow
{
public:
    virtual void beep(std::uint32_t frequencyHz, std::uint32_t durationMs) = 0;
    virtual void winEnding() = 0;
    virtual void gameOverEnding() = 0;

protected:
    ~GameWindow() = default;
};

} // namespace rules
