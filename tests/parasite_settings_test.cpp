/*
 * Checks how the controls on Form2 reach the parasite through a poller that runs every
 * millisecond. A test changes the track bar or a radio button, advances at least 1 ms and reads
 * the captions, gauge, colours and the interval of Timer8, which paces the parasite. Speed is
 * taken over only between games, while colours change during a game too.
 */
#include "game_fixture.h"

namespace {

using toolkit::Color;

// One track bar position and what the poller makes of it. The interval is in milliseconds and
// falls as the position rises, while the gauge gains 20 per position.
struct SpeedRowCase
{
    int position;
    const char *caption;
    std::uint32_t interval;
    int progress;
    Color gauge;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing row with it
// instead of its raw bytes.
void PrintTo(const SpeedRowCase &c, std::ostream *out)
{
    *out << "position " << c.position << ": \"" << c.caption << "\", " << c.interval << " ms, "
         << c.progress << " %, ";
    PrintTo(c.gauge, out);
}

// GameTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class SpeedRowTest : public GameTest, public ::testing::WithParamInterface<SpeedRowCase>
{
};

TEST_P(SpeedRowTest, TrackBarSetsCaptionIntervalAndGaugeBetweenGames)
{
    const SpeedRowCase row = GetParam();
    program.Form2.TrackBar1.setPosition(row.position);
    // Setting the position changes nothing by itself that is checked here; the poller's next run
    // carries it over.
    advance(1);
    EXPECT_EQ(program.Form2.Label3.caption(), row.caption);
    EXPECT_EQ(form.Timer8.interval(), row.interval);
    EXPECT_EQ(program.Form2.Gauge1.progress(), row.progress);
    EXPECT_EQ(program.Form2.Gauge1.foreColor(), row.gauge);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpeedRowTest,
    ::testing::Values(SpeedRowCase{0, "Nejnižší", 500, 0, toolkit::clBlack},
                      SpeedRowCase{1, "Nízká", 250, 20, toolkit::clRed},
                      SpeedRowCase{2, "Střední", 100, 40, toolkit::clOlive},
                      SpeedRowCase{3, "Vyšší", 75, 60, toolkit::clYellow},
                      SpeedRowCase{4, "Nejvyšší", 50, 80, toolkit::clGreen},
                      SpeedRowCase{5, "Neuvěřitelná", 20, 100, toolkit::clLime}),
    [](const auto &testCase) { return "Position" + std::to_string(testCase.param.position); });

TEST_F(GameTest, TheFirstPollerRunReplacesTheInitialCaptionAndGauge)
{
    EXPECT_EQ(program.Form2.Label3.caption(), "Nejnižší");
    EXPECT_EQ(program.Form2.Gauge1.progress(), 0);
    // The values after this run are those of position 2 in the table above, although the form
    // first shows the caption and progress of position 0.
    advance(1);
    EXPECT_EQ(program.Form2.Label3.caption(), "Střední");
    EXPECT_EQ(program.Form2.Gauge1.progress(), 40);
    EXPECT_EQ(program.Form2.Gauge1.foreColor(), toolkit::clOlive);
    EXPECT_EQ(form.Timer8.interval(), 100U);
    EXPECT_EQ(pieces.parasite(1).fillColor(), toolkit::clBackground);
    EXPECT_EQ(pieces.parasite(4).fillColor(), toolkit::clAqua);
}

TEST_F(GameTest, SpeedIsFrozenDuringAGameAndTakesEffectWhenItEnds)
{
    form.CheckBox5.setChecked(true);
    advance(1);
    start();
    program.Form2.TrackBar1.setPosition(0);
    advance(300);
    EXPECT_EQ(program.Form2.Label3.caption(), "Střední");
    EXPECT_EQ(form.Timer8.interval(), 100U);

    // At the left edge the next step leaves the board and ends the game, which lets the waiting
    // track bar position through.
    place(pieces.head(), {8, 184});
    advance(501); // the referee judges the move a millisecond later
    ASSERT_FALSE(form.isGameInProgress());
    EXPECT_EQ(program.Form2.Label3.caption(), "Nejnižší");
    EXPECT_EQ(program.Form2.Gauge1.progress(), 0);
    EXPECT_EQ(program.Form2.Gauge1.foreColor(), toolkit::clBlack);
    EXPECT_EQ(form.Timer8.interval(), 500U);
}

TEST_F(GameTest, ColorChoiceRecolorsTheRunningParasiteAtOnce)
{
    form.CheckBox5.setChecked(true);
    start();
    // The pair of RadioButton1 is the one the parasite starts with, so it comes last; that way
    // every click has to change both colours.
    const std::vector<std::tuple<toolkit::RadioButton *, Color, Color>> choices{
        {&program.Form2.RadioButton4, toolkit::clPurple, toolkit::clFuchsia},
        {&program.Form2.RadioButton3, Color::rgb(64, 0, 0), Color::rgb(128, 64, 64)},
        {&program.Form2.RadioButton2, toolkit::clGray, Color::rgb(128, 128, 192)},
        {&program.Form2.RadioButton1, toolkit::clBackground, toolkit::clAqua}};
    for (const auto &[radio, head, body] : choices) {
        radio->click();
        advance(1);
        EXPECT_EQ(pieces.parasite(1).fillColor(), head);
        for (int j = 2; j <= 4; ++j) {
            EXPECT_EQ(pieces.parasite(j).fillColor(), body);
        }
    }
}

TEST_F(GameTest, RewritingTheSameIntervalEveryMillisecondKeepsTheParasitesPace)
{
    form.CheckBox5.setChecked(true);
    start();
    place(pieces.head(), {8, 184});
    advance(501); // game over; the parasite chases on between games
    ASSERT_FALSE(form.isGameInProgress());
    int runs = 0;
    // Counting replaces the parasite's own handler, so no catch can shorten the interval. If
    // rewriting the interval restarted the countdown, 100 ms would never elapse and the count
    // would stay 0 instead of 1000 / 100 = 10.
    form.Timer8.onTimer = [&] { ++runs; };
    advance(1000);
    EXPECT_EQ(runs, 10);
}

} // namespace
