// Leaving out idle runs must not change what the program does: the same scripted
// games, played with every run made and with idle runs left out, give the same
// ordered trace of every model change and every tone, at the same times, however
// late the loop wakes after each due time.
#include "game_fixture.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace {

// Records every real widget change of the four windows, with the time and the state.
class Trace final : public toolkit::WidgetObserver
{
public:
    explicit Trace(GameHarness &harness) : harness_(harness)
    {
        Program &program = harness.program;
        for (toolkit::Window *window : std::array<toolkit::Window *, 4>{
                 &program.Form1, &program.Form2, &program.Form3, &program.Form4}) {
            window->setObserver(this);
        }
    }

    void widgetChanged(toolkit::Widget &widget, toolkit::Change change) override
    {
        std::ostringstream entry;
        entry << harness_.scheduler.now().count() << ' ' << widget.name() << ' '
              << static_cast<int>(change) << ' ' << widget.left() << ',' << widget.top() << ' '
              << widget.isEnabled() << ' ' << describe(widget) << " | " << gameState();
        lines.push_back(entry.str());
    }

    void note(const std::string &text)
    {
        lines.push_back(std::to_string(harness_.scheduler.now().count()) + ' ' + text + " | " +
                        gameState());
    }

    std::vector<std::string> lines;

private:
    static std::string color(const toolkit::Color &color)
    {
        return std::to_string(color.red) + '.' + std::to_string(color.green) + '.' +
               std::to_string(color.blue) + '.' + std::to_string(static_cast<int>(color.system));
    }

    static std::string describe(toolkit::Widget &widget)
    {
        switch (widget.kind()) {
        case toolkit::WidgetKind::Window:
            return std::to_string(static_cast<toolkit::Window &>(widget).isVisible());
        case toolkit::WidgetKind::Label: {
            auto &label = static_cast<toolkit::Label &>(widget);
            return label.caption() + ' ' + color(label.font().color) + ' ' +
                   std::to_string(label.font().height);
        }
        case toolkit::WidgetKind::CheckBox:
            return std::to_string(static_cast<toolkit::CheckBox &>(widget).isChecked());
        case toolkit::WidgetKind::RadioButton:
            return std::to_string(static_cast<toolkit::RadioButton &>(widget).isChecked());
        case toolkit::WidgetKind::Edit: {
            auto &edit = static_cast<toolkit::Edit &>(widget);
            return edit.text() + ' ' + color(edit.color());
        }
        case toolkit::WidgetKind::TrackBar:
            return std::to_string(static_cast<toolkit::TrackBar &>(widget).position());
        case toolkit::WidgetKind::Gauge: {
            auto &gauge = static_cast<toolkit::Gauge &>(widget);
            return std::to_string(gauge.progress()) + ' ' + color(gauge.foreColor());
        }
        case toolkit::WidgetKind::Shape:
            return color(static_cast<toolkit::Shape &>(widget).fillColor());
        case toolkit::WidgetKind::Image:
            return std::to_string(static_cast<toolkit::Image &>(widget).picture() != nullptr);
        default:
            return {};
        }
    }

    std::string gameState() const
    {
        const board::GameVariables &game = harness_.game;
        const TForm1 &form = harness_.form;
        std::ostringstream state;
        state << game.Direction.get() << ' ' << game.SnakeLength.get() << ' '
              << game.PoisonSlot.get() << ' ' << game.FoodLeft.get() << ',' << game.FoodTop.get()
              << ' ' << game.Paused.get() << ' ' << game.ParasiteWindowClosed.get() << " t";
        for (const toolkit::Timer *timer :
             {&form.Timer1, &form.Timer2, &form.Timer3, &form.Timer4, &form.Timer5, &form.Timer6,
              &form.Timer7, &form.Timer8}) {
            state << ' ' << timer->isEnabled() << ':' << timer->interval();
        }
        return state.str();
    }

    GameHarness &harness_;
};

// Plays one scripted session and returns its trace, tones and boxes included.
using Script = void (*)(GameHarness &, Trace &);

std::vector<std::string> play(Script script, bool leaveOutIdleRuns, toolkit::Duration lateness,
                              std::uint64_t *runsMade)
{
    GameHarness harness;
    // Every timer's runs, counted around its handler.
    *runsMade = 0;
    TForm1 &form = harness.program.Form1;
    for (toolkit::Timer *timer : {&form.Timer1, &form.Timer2, &form.Timer3, &form.Timer4,
                                  &form.Timer5, &form.Timer6, &form.Timer7, &form.Timer8,
                                  &harness.program.Form2.Timer1, &harness.program.Form4.Timer1}) {
        timer->onTimer = [run = timer->onTimer, runsMade] {
            ++*runsMade;
            run();
        };
    }
    harness.scheduler.setLeavesOutIdleRuns(leaveOutIdleRuns);
    harness.scheduler.setWakeLateness(lateness);
    if (leaveOutIdleRuns) {
        harness.scheduler.checkPromises(nullptr); // the program as it runs, runs left out
    }
    Trace trace(harness);
    script(harness, trace);
    for (const PlayedTone &tone : harness.tone.played) {
        trace.lines.push_back("tone " + std::to_string(tone.frequency) + '/' +
                              std::to_string(tone.duration));
    }
    for (const auto &[text, icon] : harness.messageBox.shown) {
        trace.lines.push_back("box " + text + ' ' + std::to_string(static_cast<int>(icon)));
    }
    return trace.lines;
}

int count(const std::vector<std::string> &trace, const std::string &line)
{
    return static_cast<int>(std::count(trace.begin(), trace.end(), line));
}

// Names the first entry where two traces part, with what came before it.
void expectEqualTraces(const std::vector<std::string> &expected,
                       const std::vector<std::string> &actual, const std::string &what)
{
    EXPECT_EQ(expected.size(), actual.size()) << what;
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        if (expected[i] != actual[i]) {
            std::ostringstream before;
            for (std::size_t j = i >= 3 ? i - 3 : 0; j < i; ++j) {
                before << "\n    " << expected[j];
            }
            ADD_FAILURE() << what << ", entry " << i << " after:" << before.str() << "\n  "
                          << expected[i] << "\n  " << actual[i];
            return;
        }
    }
}

// Returns the trace with every run made, for the caller to check what it covered.
std::vector<std::string> expectSameTrace(Script script, toolkit::Duration lateness)
{
    std::uint64_t runsOfEveryRun = 0;
    std::uint64_t runsWithLeftOut = 0;
    const auto everyRun = play(script, false, lateness, &runsOfEveryRun);
    const auto withLeftOut = play(script, true, lateness, &runsWithLeftOut);
    EXPECT_GT(runsOfEveryRun, runsWithLeftOut + 10'000U) << "the scenario should leave runs out";
    expectEqualTraces(everyRun, withLeftOut, "idle runs left out");
    EXPECT_GT(everyRun.size(), 1000U);
    if (lateness != toolkit::Duration(0)) {
        std::uint64_t ignored = 0;
        expectEqualTraces(play(script, false, toolkit::Duration(0), &ignored), everyRun,
                          "woken late against on time");
    }
    return everyRun;
}

// Food in the head's path, so the snake grows and speeds up.
void feed(GameHarness &h)
{
    h.placeFood(board::stepsFrom(h.at(h.pieces.head()), h.game.Direction, 2));
}

// Up to just after the next move.
void nextMove(GameHarness &h)
{
    h.scheduler.runUntil(toolkit::testing::TestScheduler::dueTime(h.form.Timer1) +
                         toolkit::Milliseconds(2));
}

// The next move runs into the poison last laid, if any.
void poisonAhead(GameHarness &h)
{
    if (h.game.PoisonSlot >= 1) {
        h.place(h.pieces.poison(h.game.PoisonSlot),
                board::stepsFrom(h.at(h.pieces.head()), h.game.Direction));
        nextMove(h);
    }
}

// Three turns, a move apart, that bring the head onto its fifth segment: a bite, with
// the snake long enough and the turns clear of the walls.
void uTurn(GameHarness &h)
{
    const std::string &direction = h.game.Direction.get();
    const board::Position head = h.at(h.pieces.head());
    char aside = 0; // towards the board's middle
    char back = 0;
    char across = 0;
    if (direction == board::direction::up || direction == board::direction::down) {
        aside = head.left < 224 ? '6' : '4';
        back = direction == board::direction::up ? '5' : '8';
        across = aside == '6' ? '4' : '6';
    } else {
        aside = head.top < 196 ? '5' : '8';
        back = direction == board::direction::left ? '6' : '4';
        across = aside == '5' ? '8' : '5';
    }
    for (const char turn : {aside, back, across}) {
        h.type(std::string(1, turn));
        nextMove(h);
    }
}

void everyOptionGame(GameHarness &h, Trace &trace)
{
    h.counter.value = 42;
    h.advance(37);
    for (toolkit::CheckBox *option : {&h.form.CheckBox1, &h.form.CheckBox2, &h.form.CheckBox3,
                                      &h.form.CheckBox4, &h.form.CheckBox5}) {
        option->click();
        h.advance(3);
    }
    h.program.Form2.TrackBar1.setPosition(4);
    h.advance(5);
    h.program.Form2.RadioButton3.click();
    h.form.RadioButton2.click();
    h.advance(11);
    h.scheduler.runFor(toolkit::Duration(370)); // START between two runs of the pollers
    h.start();
    trace.note("start");
    const char *keys = "8646586 4580 866 4";
    for (int step = 0; step < 400; ++step) {
        if (step % 7 == 0) {
            feed(h);
        }
        const char key[2] = {keys[step % 18], '\0'};
        h.type(key);
        if (step % 40 == 20) {
            poisonAhead(h);
        }
        if (step % 40 == 35 && h.game.SnakeLength >= 6) {
            uTurn(h);
        }
        if (step % 50 == 25) {
            h.type("0"); // a held stop key
            h.advance(30);
            h.type("0");
        }
        if (step % 60 == 30) {
            h.type("8");
            h.type("6"); // two quick turns
        }
        h.advance(37 + step % 5 * 113);
    }
    trace.note("long game over");
}

void winsAndRemapping(GameHarness &h, Trace &trace)
{
    h.counter.value = 7;
    h.form.CheckBox1.click();
    h.form.CheckBox3.click();
    h.form.CheckBox5.click();
    h.advance(20);
    h.program.Form2.Button1.click();
    h.pictures.results.erase("pozadi/02.jpg");
    h.messageBox.openFor = toolkit::Milliseconds(700);
    h.form.RadioButton7.click(); // a failed picture, its box open while timers fire
    h.advance(50);
    h.form.Button2.click();
    h.program.Form3.Button2.click();
    h.program.Form4.Edit1.setText("w");
    h.program.Form4.Edit3.setText("");
    h.advance(150);
    h.program.Form4.Button1.click(); // refused, with its box open for a while
    h.program.Form4.Edit3.setText("a");
    h.advance(100);
    h.program.Form4.Button1.click();
    for (int game = 0; game < 3; ++game) {
        h.start();
        trace.note("start");
        h.game.SnakeLength = 38;
        for (int meal = 0; meal < 3; ++meal) {
            feed(h);
            h.advance(1100);
        }
        h.type("0"); // after the win: the stop key runs the win again
        h.advance(900);
        h.form.RadioButton5.click();
        h.advance(333);
    }
    trace.note("done");
}

// How late the loop wakes after each due time, as a real one does.
class IdleRunsEquivalence : public ::testing::TestWithParam<toolkit::Duration>
{
};

INSTANTIATE_TEST_SUITE_P(WokenLate, IdleRunsEquivalence,
                         ::testing::Values(toolkit::Duration(0), toolkit::Duration(50),
                                           toolkit::Duration(300), toolkit::Milliseconds(2)),
                         [](const auto &wake) {
                             return std::to_string(wake.param.count()) + "us";
                         });

TEST_P(IdleRunsEquivalence, AGameWithEveryOptionPlaysTheSame)
{
    const auto trace = expectSameTrace(everyOptionGame, GetParam());
    // Ten poisons laid in the head's path, ten turns onto the body.
    EXPECT_GE(count(trace, "tone 1000/10"), 10) << "poison hits";
    EXPECT_GE(count(trace, "tone 50/100"), 10) << "bites";
    EXPECT_GT(count(trace, "tone 700/100"), 10) << "meals";
}

TEST_P(IdleRunsEquivalence, WinsBoxesPicturesAndRemappingPlayTheSame)
{
    const auto trace = expectSameTrace(winsAndRemapping, GetParam());
    EXPECT_EQ(count(trace, "tone 1000/100"), 6) << "wins: three, and three again by the stop key";
}

} // namespace

namespace {

// Each poller that promises to read only the model sleeps while nothing it reads
// changes: with its promise, or the food flicker's, gone, it would run at its own rate.
TEST(IdleRuns, EachPollerSleepsWhileNothingItReadsChanges)
{
    GameHarness h;
    h.scheduler.checkPromises(nullptr); // runs left out, as in the program
    std::map<std::string, int> runs;
    const std::vector<toolkit::Timer *> pollers{&h.form.Timer2, &h.form.Timer4, &h.form.Timer7,
                                                &h.program.Form2.Timer1, &h.program.Form4.Timer1};
    for (toolkit::Timer *poller : pollers) {
        poller->onTimer = [&runs, poller, handler = poller->onTimer] {
            ++runs[poller->name()];
            handler();
        };
    }
    struct Period
    {
        const char *what;
        std::function<void()> begin;
        std::vector<toolkit::Timer *> asleep;
        int maximumRuns; // for ten seconds
    };
    const std::vector<Period> periods{
        // Only the food flickers, ten times a second.
        {"before the first game",
         [] {},
         {&h.form.Timer4, &h.program.Form2.Timer1, &h.program.Form4.Timer1},
         3},
        // The snake moves twice a second and the clock figure changes ten times.
        {"playing with crashes off",
         [&] {
             h.form.CheckBox4.click();
             h.advance(10);
             h.start();
         },
         {&h.form.Timer2, &h.form.Timer7},
         250},
    };
    for (const Period &period : periods) {
        period.begin();
        h.advance(10);
        runs.clear();
        h.advance(10'000);
        for (const toolkit::Timer *poller : period.asleep) {
            EXPECT_LE(runs[poller->name()], period.maximumRuns)
                << poller->name() << ", " << period.what;
        }
    }
}

} // namespace
