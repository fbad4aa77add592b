// The heaviest game, in the real program's windows on the real clock: every option but
// sound on (tail biting, poison, crash protection, the parasite at its fastest), the
// snake fed at every step from START to the win, so that it ends at length 39 at its
// top speed. It reports the CPU the whole game took and, for the snake's and the
// parasite's steps, the time from the step's due moment to its cells being painted
// (median and 99th percentile), by the snake's length: a step
// costs with the pieces that moved, not with those that exist.
//   heaviest_game            (under an X server; the benchmark script starts one)
#include "bench/program_in_windows.h"
#include "bench/statistics.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

// Notes when a widget has been painted, and when a posted repaint has been painted and
// flushed to the window system (`posted`).
class Application final : public QApplication
{
public:
    using QApplication::QApplication;
    std::function<void(bool posted)> afterPaint;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool result = QApplication::notify(receiver, event);
        if ((type == QEvent::Paint || type == QEvent::UpdateRequest) && afterPaint) {
            afterPaint(type == QEvent::UpdateRequest);
        }
        return result;
    }
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    Application application(argc, argv);

    ProgramInWindows running;
    toolkit::SteadyClock &clock = running.clock;
    event_loop::SchedulerDriver &driver = running.driver;
    NoBox &box = running.box;
    Program &program = running.program;
    TForm1 &form = program.Form1;
    board::Pieces &pieces = form.pieces;

    // Steps waiting for their pixels: when each was due, and what it was.
    struct Pending
    {
        toolkit::Duration due;
        bool snake;
        int length;
    };
    std::vector<Pending> pending;
    std::map<int, std::vector<double>> snakeSteps;    // by the snake's length, in tens
    std::map<int, std::vector<double>> parasiteSteps; // likewise
    // A step's cells are painted as its run ends. The step that wins also changes what
    // the ending enables again, START and the settings, whose repaint is posted: its
    // pixels are sent with that.
    std::optional<double> winningStep;
    std::optional<toolkit::Duration> winningDue;
    application.afterPaint = [&](bool posted) {
        const toolkit::Duration now = clock.now();
        for (const Pending &step : pending) {
            const double ms = static_cast<double>((now - step.due).count()) / 1000.0;
            if (step.snake && step.length >= 40) {
                winningDue = step.due;
            } else {
                (step.snake ? snakeSteps : parasiteSteps)[step.length / 10 * 10].push_back(ms);
            }
        }
        pending.clear();
        if (posted && winningDue && !winningStep) {
            winningStep = static_cast<double>((now - *winningDue).count()) / 1000.0;
        }
    };
    auto due = [](const toolkit::Timer &timer) {
        return toolkit::testing::TestScheduler::dueTime(timer) -
               toolkit::Milliseconds(timer.interval());
    };

    auto move = form.Timer1.onTimer;
    form.Timer1.onTimer = [&] {
        pending.push_back({due(form.Timer1), true, program.Form1.game.SnakeLength.get()});
        // Food right in front of the head: a meal at every step.
        const board::Position food =
            board::stepsFrom(board::positionOf(pieces.head()), form.game.Direction);
        board::moveTo(pieces.food(), food);
        form.game.FoodLeft = food.left;
        form.game.FoodTop = food.top;
        move();
        if (box.shown) {
            QTimer::singleShot(500, &application, &QApplication::quit); // the win
        }
    };
    auto parasiteStep = form.Timer8.onTimer;
    form.Timer8.onTimer = [&] {
        // The parasite runs on after the win; those steps are no longer the game's.
        if (!box.shown) {
            pending.push_back({due(form.Timer8), false, program.Form1.game.SnakeLength.get()});
        }
        parasiteStep();
    };

    for (toolkit::CheckBox *option :
         {&form.CheckBox2, &form.CheckBox3, &form.CheckBox4, &form.CheckBox5}) {
        option->click();
    }
    program.Form2.TrackBar1.setPosition(5); // 20 ms
    program.Form2.Button1.click();
    running.scheduler.runDue();
    const double cpuBefore = cpuSeconds();
    const toolkit::Duration startedAt = clock.now();
    form.Button1.click();
    driver.rearm();
    QTimer::singleShot(120'000, &application, &QApplication::quit); // a bound, not expected
    application.exec();
    const double cpu = cpuSeconds() - cpuBefore;
    const double seconds = static_cast<double>((clock.now() - startedAt).count()) / 1e6;

    std::printf("heaviest game: %s at length %d after %.1f s, movement interval %u ms, "
                "CPU %.2f s (%.1f %% of one core)\n",
                box.shown ? "won" : "not won", form.game.SnakeLength.get(), seconds,
                form.Timer1.interval(), cpu, 100.0 * cpu / seconds);
    for (const auto &[name, steps] :
         {std::pair{"snake", &snakeSteps}, std::pair{"parasite", &parasiteSteps}}) {
        for (const auto &[tens, latencies] : *steps) {
            std::printf("%-8s steps, snake length %2d-%2d: %4zu steps, due to cells painted: "
                        "median %.3f ms, 99th percentile %.3f ms\n",
                        name, tens, tens + 9, latencies.size(), percentile(latencies, 0.5),
                        percentile(latencies, 0.99));
        }
    }
    if (winningStep) {
        std::printf("the winning step, with the ending: due to pixels sent %.3f ms\n",
                    *winningStep);
    }
    return 0;
}
