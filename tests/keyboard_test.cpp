/*
 * Sends key presses to a running game and checks turns, speed and the stop key. The snake starts
 * at left 408, top 184, moving left by 8 every 500 ms, and the timing checks count from there. The
 * last test builds its own harness, since the fixture here has already started a game.
 */
#include "game_fixture.h"

namespace {

class KeyboardTest : public GameTest
{
protected:
    void SetUp() override
    {
        start();
        // Far from the row the snake starts on, so no meal changes its length or speed during a
        // test.
        placeFood({16, 368});
    }
};

TEST_F(KeyboardTest, DirectionKeysTurnButNeverStraightBack)
{
    struct Step
    {
        const char *key;
        const char *direction;
    };
    // Each step starts from the direction the one before left: after "8" the snake faces up, so
    // "5" is ignored and "6" turns it right.
    const std::vector<Step> steps{
        {"6", "doleva"}, // moving left: right is ignored
        {"8", "nahoru"}, {"5", "nahoru"}, {"6", "doprava"}, {"4", "doprava"},
        {"5", "dolu"},   {"8", "dolu"},   {"4", "doleva"},  {"x", "doleva"},
    };
    for (const Step &step : steps) {
        type(step.key);
        EXPECT_EQ(game.Direction, step.direction) << step.key;
    }
}

TEST_F(KeyboardTest, TwoQuickTurnsCanReverseTheSnakeOntoItsBody)
{
    type("8"); // up, then left before the next move: a reversal onto segment 2
    type("6");
    // A turn is checked against the current direction, not the last move made: left to up passes,
    // then up to right passes, with no move between them.
    EXPECT_EQ(game.Direction, "doprava");
    advance(501);
    EXPECT_FALSE(form.isGameInProgress());
    EXPECT_EQ(form.Label8.caption(), "GEJM OUVER");
}

TEST_F(KeyboardTest, SpaceSetsTheIntervalToAHundredFasterOrSlower)
{
    // One start above 100 and one below, to show that the key sets the value and does not merely
    // speed the snake up.
    for (const std::uint32_t before : {500U, 30U}) {
        form.Timer1.setInterval(before);
        type(" ");
        EXPECT_EQ(form.Timer1.interval(), 100U);
        advance(1);
        EXPECT_EQ(form.Label4.caption(), "100");
    }
}

TEST_F(KeyboardTest, ThePressOfTheStopKeyLeavesBothTasksRunningWithFreshCountdowns)
{
    advance(400);
    type("0");
    EXPECT_EQ(game.Paused, 0);
    EXPECT_TRUE(form.Timer1.isEnabled());
    EXPECT_TRUE(form.Timer2.isEnabled());
    // The press at 400 ms restarts the 500 ms countdown, so the move falls due at 900 ms instead
    // of 500.
    advance(499);
    EXPECT_EQ(at(pieces.head()), (board::Position{408, 184}));
    advance(1);
    EXPECT_EQ(at(pieces.head()), (board::Position{400, 184}));
}

TEST_F(KeyboardTest, HoldingTheStopKeyKeepsTheSnakeStandingUntilReleased)
{
    // Auto-repeat: a 250 ms delay, then every 33 ms, for three seconds.
    type("0");
    // Each gap, 250 ms and then 33 ms, is shorter than the 500 ms interval, so every repeat
    // restarts the countdown before a move falls due.
    advance(250);
    for (int repeat = 0; repeat < 90; ++repeat) {
        type("0");
        advance(33);
    }
    EXPECT_EQ(at(pieces.head()), (board::Position{408, 184}));
    // The loop has already let 33 ms pass since the last press; this brings it to 499 ms, one
    // short of the move.
    advance(500 - 33 - 1);
    EXPECT_EQ(at(pieces.head()), (board::Position{408, 184}));
    advance(1);
    EXPECT_EQ(at(pieces.head()), (board::Position{400, 184}));
}

TEST_F(KeyboardTest, BindingsAreTheHelpWindowsAndCompareCaseSensitively)
{
    program.Form3.setBindings("W", "s", "a", "d", "q");
    // Bound as "W", so the small letter does nothing and the snake keeps moving left.
    type("w");
    EXPECT_EQ(game.Direction, "doleva");
    type("8");
    EXPECT_EQ(game.Direction, "doleva");
    type("W");
    EXPECT_EQ(game.Direction, "nahoru");
    type("d");
    EXPECT_EQ(game.Direction, "doprava");

    program.Form3.setBindings("č", "ř", "ž", "ý", "é");
    type("ř");
    EXPECT_EQ(game.Direction, "dolu");
}

TEST_F(KeyboardTest, TheStopKeyAfterAWinRunsTheWinAgain)
{
    // Long enough to win at the next move. The length stays at 40, so once the stop key has the
    // timer running, the following move wins again and shows a second box.
    game.SnakeLength = 40;
    advance(500);
    ASSERT_EQ(messageBox.shown.size(), 1U);
    type("0");
    EXPECT_TRUE(form.Timer1.isEnabled());
    advance(500);
    EXPECT_EQ(messageBox.shown.size(), 2U);
}

TEST(KeyboardOutsideAGame, TheStopKeyStartsTheSnakeOnTheOldBoardWithoutTheClock)
{
    GameHarness harness;
    harness.type("0");
    EXPECT_TRUE(harness.form.Timer1.isEnabled());
    EXPECT_TRUE(harness.form.Timer2.isEnabled());
    // Unlike the start button, the stop key leaves this timer off, yet the snake still makes its
    // first move after 500 ms.
    EXPECT_FALSE(harness.form.Timer3.isEnabled());
    harness.advance(500);
    EXPECT_EQ(harness.at(harness.pieces.head()), (board::Position{400, 184}));
}

} // namespace
