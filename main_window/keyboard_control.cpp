// Steering, speed and stop keys. Every test runs in turn and sees what the earlier
// ones changed, so one press of the stop key pauses and resumes at once: both
// countdowns restart, and holding the key keeps the snake standing.
#include "main_window/program.h"

void TForm1::FormKeyPress(const std::string &key)
{
    const TForm3 &help = program_.Form3;

    if (key == help.downBinding() && game.Direction != board::up) {
        game.Direction = board::down;
    }
    if (key == help.leftBinding() && game.Direction != board::right) {
        game.Direction = board::left;
    }
    if (key == help.rightBinding() && game.Direction != board::left) {
        game.Direction = board::right;
    }
    if (key == help.upBinding() && game.Direction != board::down) {
        game.Direction = board::up;
    }
    if (key == " ") {
        Timer1.setInterval(100);
    }
    if (key == help.stopBinding() && game.Paused == 0) {
        Timer1.setEnabled(false);
        Timer2.setEnabled(false);
        game.Paused = 1;
    }
    if (key == help.stopBinding() && game.Paused == 1) {
        Timer1.setEnabled(true);
        Timer2.setEnabled(true);
        game.Paused = 0;
    }
}
