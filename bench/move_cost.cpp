// What one step of the snake costs, from the move to its pixels sent, at a given
// length, in the real program's windows: to be counted by callgrind, whose figures do
// not depend on the machine's load. Each measured step is a run of the movement timer
// alone, as the event loop makes it (the repaints gathered, then painted and flushed
// as the run ends), with no meal, the snake going round a loop of 60 cells.
//   valgrind --tool=callgrind --toggle-collect='*measuredSteps*' move_cost LENGTH
// The bench script runs it under an X server and prints instructions per step.
#include "bench/program_in_windows.h"
#include "board/board_geometry.h"
#include "mirrors/frontend.h"
#include "painting/repaint_batch.h"
#include "platform/jpeg_loader.h"
#include "program/program.h"
#include "toolkit/testing/clock_tone.h"
#include "toolkit/testing/test_scheduler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// 18 left, 12 up, 18 right, 12 down: back where it began, the head never beside the tail.
constexpr int loopSteps = 60;

std::string loopDirection(int step)
{
    step %= loopSteps;
    if (step < 18) {
        return board::direction::left;
    }
    if (step < 30) {
        return board::direction::up;
    }
    return step < 48 ? board::direction::right : board::direction::down;
}

void makeSteps(TForm1 &form, painting::RepaintBatch &repaints, int from, int count)
{
    for (int step = from; step < from + count; ++step) {
        form.game.Direction = loopDirection(step);
        repaints.open();
        form.Timer1.onTimer();
        repaints.close();
    }
}

// Kept out of line, so that callgrind's toggle finds it by name.
[[gnu::noinline]] void measuredSteps(TForm1 &form, painting::RepaintBatch &repaints, int from,
                                     int count)
{
    makeSteps(form, repaints, from, count);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LENGTH STEPS\n", argv[0]);
        return 2;
    }
    const int length = std::atoi(argv[1]);
    const int steps = std::atoi(argv[2]);
    if (length < 3 || length > 39 || steps < 1) {
        std::fprintf(stderr, "LENGTH from 3 to 39, STEPS from 1\n");
        return 2;
    }
    QApplication application(argc, argv);

    toolkit::testing::VirtualClock clock;
    toolkit::testing::TestScheduler scheduler(clock);
    toolkit::testing::ClockTone tone(clock);
    NoBox box;
    toolkit::MonotonicCounter counter;
    platform::JpegLoader pictures;
    Program program({scheduler, tone, box, counter, pictures});
    painting::RepaintBatch repaints;
    mirrors::Frontend frontend(program, repaints);
    TForm1 &form = program.Form1;

    // Nothing runs the scheduler: the only timer run is the one made here.
    form.Button1.click();
    QElapsedTimer shown;
    shown.start();
    QWidget &window = frontend.mainWindow();
    while (!(window.windowHandle() != nullptr && window.windowHandle()->isExposed()) &&
           shown.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();

    form.game.SnakeLength = length;
    // Every segment of that length in line behind the head, then one round of the loop
    // so that the board shows what any later step shows.
    makeSteps(form, repaints, 0, loopSteps + length);
    QApplication::processEvents();
    measuredSteps(form, repaints, loopSteps + length, steps);
    std::printf("length %d, %d steps\n", form.game.SnakeLength.get(), steps);
    return 0;
}
