// Steering, speed and stop keys. Every test runs in turn and sees what the earlier
// ones changed, so one press of the stop key pauses and resumes at once: both
// countdowns restart, and holding the key keeps the snake standing.
#include "main_window/tform1.h"

void TForm1::FormKeyPress(const std::string &key)
{
    const KeyBindings &keys = later().keys;

    if (key == keys.down.caption() && game.Direction != board::direction::up) {
        game.Direction = board::direction::down;
    }
    if (key == keys.left.caption() && game.Direction != board::direction::right) {
        game.Direction = board::direction::left;
    }
    if (key == keys.right.caption() && game.Direction != board::direction::left) {
        game.Direction = board::direction::right;
    }
    if (key == keys.up.caption() && game.Direction != board::direction::down) {
        game.Direction = board::direction::up;
    }
    if (key == " ") {
        Timer1.setInterval(100);
    }
    if (key == keys.stop.caption() && game.Paused == 0) {
        Timer1.setEnabled(false);
        Timer2.setEnabled(false);
        game.Paused = 1;
    }
    if (key == keys.stop.caption() && game.Paused == 1) {
        Timer1.setEnabled(true);
        Timer2.setEnabled(true);
        game.Paused = 0;
    }
}
