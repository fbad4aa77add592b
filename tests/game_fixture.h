#pragma once

#include "program/program.h"
#include "toolkit/testing/clock_tone.h"
#include "toolkit/testing/test_scheduler.h"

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
    friend void PrintTo(const PlayedTone &tone, std::ostream *out)
    {
        *out << tone.frequency << " Hz for " << tone.duration << " ms";
    }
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
    toolkit::testing::ClockTone blocking_;
};

// Stays open for `openFor` of virtual time, during which the timers run on.
class FakeMessageBox final : public toolkit::MessageBox
{
public:
    explicit FakeMessageBox(toolkit::testing::TestScheduler &scheduler) : scheduler_(scheduler) {}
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
    toolkit::testing::TestScheduler &scheduler_;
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

struct GameHarness
{
    // Every test runs in the scheduler's checking mode: each run that the program would
    // leave out is made, and must change nothing. The loop wakes a little late after
    // each due time, as a real one does, which must change nothing either. `loader`:
    // real pictures instead of the fakes.
    explicit GameHarness(toolkit::PictureLoader *loader = nullptr)
        : program({scheduler, tone, messageBox, counter, loader != nullptr ? *loader : pictures})
    {
        scheduler.checkPromises([](const toolkit::Timer &timer) {
            ADD_FAILURE() << "a run of " << timer.name()
                          << " changed the model where its promise said it would not";
        });
        scheduler.setWakeLateness(toolkit::Duration(300));
    }

    toolkit::testing::VirtualClock clock;
    toolkit::testing::TestScheduler scheduler{clock};
    RecordingTone tone{clock};
    FakeMessageBox messageBox{scheduler};
    SteppingCounter counter;
    FakePictures pictures;
    Program program;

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
