// The real program's timing on the real clock (Qt offscreen): how exactly the snake
// steps at 500, 100 and 40 ms, and the clock figure after 60 s of play.
//   timing_bench [every-run] [seconds-per-interval]
#include "bench/program_in_windows.h"
#include "bench/statistics.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const bool everyRun = argc > 1 && std::strcmp(argv[1], "every-run") == 0;
    const int secondsPerInterval = argc > 2 ? std::atoi(argv[2]) : 10;

    ProgramInWindows running;
    running.scheduler.setLeavesOutIdleRuns(!everyRun);
    toolkit::SteadyClock &clock = running.clock;
    event_loop::SchedulerDriver &driver = running.driver;
    TForm1 &form = running.program.Form1;

    std::vector<toolkit::Duration> steps;
    auto move = form.Timer1.onTimer;
    form.Timer1.onTimer = [&] {
        steps.push_back(clock.now());
        move();
    };
    // Meals and a wall would change the interval or end the game: no food in the way.
    form.CheckBox4.setChecked(true);
    form.Button1.click();
    form.pieces.food().setLeft(-100);
    form.game.FoodLeft = -100;
    driver.rearm();

    const std::vector<std::uint32_t> intervals{500, 100, 40};
    std::size_t phase = 0;
    QTimer next;
    next.setSingleShot(true);
    auto startPhase = [&] {
        if (phase > 0) {
            const std::uint32_t interval = intervals[phase - 1];
            std::vector<double> errors;
            for (std::size_t i = 2; i < steps.size(); ++i) {
                const double period =
                    static_cast<double>((steps[i] - steps[i - 1]).count()) / 1000.0;
                errors.push_back(std::abs(period - interval));
            }
            std::printf("step period %4u ms: %zu steps, median error %.3f ms, 99th percentile "
                        "%.3f ms\n",
                        interval, steps.size(), percentile(errors, 0.5), percentile(errors, 0.99));
        }
        if (phase == intervals.size()) {
            application.quit();
            return;
        }
        steps.clear();
        form.Timer1.setInterval(intervals[phase++]);
        next.start(secondsPerInterval * 1000);
    };
    QObject::connect(&next, &QTimer::timeout, startPhase);
    startPhase();
    application.exec();

    // The clock figure after 60 s of play, counted from a fresh START.
    form.Timer1.onTimer = move;
    form.CheckBox4.setChecked(true);
    form.Label8.setCaption("");
    form.Button1.setEnabled(true);
    form.Button1.click();
    QTimer::singleShot(60'000, &application, &QApplication::quit);
    application.exec();
    std::printf("clock figure after 60 s: %s\n", form.Label6.caption().c_str());
    return 0;
}
