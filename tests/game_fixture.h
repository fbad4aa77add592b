#pragma once

#include "program/program.h"
#include "tests/clock_tone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Small hand-written fakes for the program's services, all on one virtual clock.

struct PlayedTone
{
    std::uint32_t frequency;
    std::uint32_t duration;
    friend bool operator==(const PlayedTone &, const PlayedTone &) = default;
};

class RecordingTone final : public toolkit::Tone
{
public:
    explicit RecordingTone(toolkit::Clock &clock) : blocking_(clock) {}
    void play(std::uint32_t frequency, std::uint32_t duration) override
    {
        played.push_back({frequency, duration});
        blocking_.play(frequency, duration);
    }
    std::vector<PlayedTone> played;

private:
    toolkit::ClockTone blocking_;
};

// Stays open for `openFor` of virtual time, during which the timers run on.
class FakeMessageBox final : public toolkit::MessageBox
{
public:
    explicit FakeMessageBox(toolkit::Scheduler &scheduler) : scheduler_(scheduler) {}
    void show(const std::string &text, toolkit::MessageIcon icon) override
    {
        shown.emplace_back(text, icon);
        const toolkit::Scheduler::NestedLoop loop(scheduler_);
        scheduler_.runFor(toolkit::Duration(0)); // what falls due as the box opens
        if (whileOpen) {
            whileOpen(); // the player, acting while the box is open
        }
        scheduler_.runFor(openFor);
    }
    std::vector<std::pair<std::string, toolkit::MessageIcon>> shown;
    toolkit::Duration openFor{0};
    std::function<void()> whileOpen;

private:
    toolkit::Scheduler &scheduler_;
};

// Moves on by a fixed odd step at each reading: every reseed differs, yet every run of
// a test draws the same numbers.
class SteppingCounter final : public toolkit::PerformanceCounter
{
public:
    std::uint64_t read() override
    {
        const std::uint64_t reading = value;
        value += 0x9E37'79B9'7F4A'7C15ULL;
        return reading;
    }
    std::uint64_t value = 0x1234'5678'9ABCULL;
};

// Pictures by path; a path not given fails like a missing file.
class FakePictures final : public toolkit::PictureLoader
{
public:
    FakePictures()
    {
        for (const char *path :
             {"pozadi/none.jpg", "pozadi/01.jpg", "pozadi/02.jpg", "pozadi/03.jpg"}) {
            auto picture = std::make_shared<toolkit::Picture>(
                1, 1, toolkit::Picture::Format::Rgb32,
                0xFF000000U + static_cast<std::uint32_t>(results.size()));
            results[path] = {std::move(picture), {}};
        }
    }
    toolkit::LoadedPicture load(const std::string &path, int, int) override
    {
        loads.push_back(path);
        const auto found = results.find(path);
        return found != results.end() ? found->second
                                      : toolkit::LoadedPicture{nullptr, "missing " + path};
    }
    std::map<std::string, toolkit::LoadedPicture> results;
    std::vector<std::string> loads;
};

// The time the program's own work takes. Without it everything a handler does falls on
// one instant: timers it switches on one after another would be due together, and their
// ties would go by creation order. In the program each is due a little after the one
// before, and runs in that order. Measured in the running program:
// - bench/timer_gaps.sh, in 14 runs: START switched on the game clock 12 to 49 µs after
//   the referee, the movement task 19 to 63 µs after it, and the wall guard 34 to 92 µs
//   after it, two switches later.
// - A first move, which runs just after the game clock's fifth tick and so after that
//   tick's new caption, made a meal. It set the new interval 112 to 215 µs after its
//   due time.
// - In the window, where the stop key had parted the move from the tick, a meal set it
//   19 to 68 µs into the move, after six pieces had moved.
// A caption or font is laid out and fitted by the window's mirror, and costs most.
class ProgramWork final : public toolkit::WidgetObserver
{
public:
    static constexpr toolkit::Duration perTimerSwitch{15};
    static constexpr toolkit::Duration perTextChange{100};
    static constexpr toolkit::Duration perOtherWidgetChange{8};

    ProgramWork(toolkit::VirtualClock &clock, toolkit::Scheduler &scheduler, Program &program)
        : clock_(clock), windows_{&program.Form1, &program.Form2, &program.Form3, &program.Form4},
          timers_{&program.Form1.Timer1, &program.Form1.Timer2, &program.Form1.Timer3,
                  &program.Form1.Timer4, &program.Form1.Timer5, &program.Form1.Timer6,
                  &program.Form1.Timer7, &program.Form1.Timer8, &program.Form2.Timer1,
                  &program.Form4.Timer1}
    {
        for (toolkit::Window *window : windows_) {
            window->setObserver(this);
        }
        settings_ = timerSettings();
        // Told of idle timers waking up too, which is no switch: with idle runs left
        // out the program must play exactly as with every run made.
        scheduler.onScheduleChanged = [this] {
            if (std::vector<std::uint64_t> current = timerSettings(); current != settings_) {
                settings_ = std::move(current);
                pass(perTimerSwitch);
            }
        };
    }

    void widgetChanged(toolkit::Widget &widget, toolkit::Change change) override
    {
        const bool text = change == toolkit::Change::Caption || change == toolkit::Change::Font;
        pass(text ? perTextChange : perOtherWidgetChange);
        if (alsoTell != nullptr) {
            alsoTell->widgetChanged(widget, change);
        }
    }

    // A test's own observer of the windows, told after the time has passed.
    toolkit::WidgetObserver *alsoTell = nullptr;

    // Hands the windows over to the real mirrors; widget changes then take no time.
    void leaveTheWindows()
    {
        for (toolkit::Window *window : windows_) {
            window->setObserver(nullptr);
        }
    }

private:
    void pass(toolkit::Duration work) { clock_.sleepUntil(clock_.now() + work); }
    std::vector<std::uint64_t> timerSettings() const
    {
        std::vector<std::uint64_t> settings;
        for (const toolkit::Timer *timer : timers_) {
            settings.push_back(std::uint64_t{timer->interval()} << 1 | timer->isEnabled());
        }
        return settings;
    }

    toolkit::VirtualClock &clock_;
    std::vector<toolkit::Window *> windows_;
    std::vector<const toolkit::Timer *> timers_;
    std::vector<std::uint64_t> settings_;
};

struct GameHarness
{
    // Every test runs in the scheduler's checking mode: each run that the program would
    // leave out is made, and must change nothing. The loop wakes a little late after
    // each due time, as a real one does, which must change nothing either. `loader`:
    // real pictures instead of the fakes.
    explicit GameHarness(toolkit::PictureLoader *loader = nullptr)
        : program({scheduler, tone, messageBox, counter, loader != nullptr ? *loader : pictures,
                   IdleRuns::Checked, [](const toolkit::Timer &timer) {
                       ADD_FAILURE() << "a run of " << timer.name()
                                     << " changed the model where its promise said it would not";
                   }})
    {
        scheduler.setWakeLateness(toolkit::Duration(300));
    }

    toolkit::VirtualClock clock;
    toolkit::Scheduler scheduler{clock};
    RecordingTone tone{clock};
    FakeMessageBox messageBox{scheduler};
    SteppingCounter counter;
    FakePictures pictures;
    Program program;
    ProgramWork work{clock, scheduler, program};

    TForm1 &form = program.Form1;
    board::GameVariables &game = program.Form1.game;
    board::Pieces &pieces = program.Form1.pieces;

    void advance(std::int64_t milliseconds)
    {
        scheduler.runFor(toolkit::Milliseconds(milliseconds));
    }
    // The scheduler's time: inside a run, the run's own, however late the loop woke.
    std::int64_t nowMs() const
    {
        return std::chrono::duration_cast<toolkit::Milliseconds>(scheduler.now()).count();
    }
    void start() { form.Button1.click(); }
    void type(const std::string &key) { form.keyPress(key); }

    board::Position at(const toolkit::Widget &piece) const { return board::positionOf(piece); }
    void place(toolkit::Widget &piece, board::Position position) { board::moveTo(piece, position); }
    void placeFood(board::Position position)
    {
        place(pieces.food(), position);
        game.FoodLeft = position.left;
        game.FoodTop = position.top;
    }
};

class GameTest : public ::testing::Test, protected GameHarness
{
};
