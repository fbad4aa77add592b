/*
 * Follows the parasite, a head and three body pieces that chase the food on Timer8, apart from the
 * snake's own timer. Each run moves the body up behind the head, steps the head at most one cell
 * of 8 units and, on the food's cell, catches it and takes 2 ms off the interval. Tests place food
 * and pieces, advance by whole intervals and read the result. The speed chosen on Form2 comes back
 * only between games, so tests that need another speed first end the running game.
 */
#include "game_fixture.h"

namespace {

class ParasiteTest : public GameTest
{
protected:
    void SetUp() override
    {
        // Both options are set before the start, since starting a game decides whether the
        // parasite is placed on the board or parked.
        form.CheckBox4.setChecked(true); // keeps the game going for long runs
        form.CheckBox5.setChecked(true);
        start();
        placeFood({296, 96});
    }
    // One run of the parasite task: a full interval of its timer.
    void parasiteRun() { advance(form.Timer8.interval()); }
    // This is the parasite's head; the snake's head is pieces.head().
    toolkit::Shape &head() { return pieces.parasite(1); }
};

TEST_F(ParasiteTest, StartsBelowTheBoardCentreAndCatchesFoodInTheSumOfTheDistances)
{
    EXPECT_EQ(at(head()), (board::Position{200, 216}));
    EXPECT_EQ(at(pieces.parasite(4)), (board::Position{200, 240}));
    EXPECT_EQ(form.Timer8.interval(), 100U);
    // The food is 120 units up and 96 to the right, which makes 15 + 12 = 27 runs. After 26 of
    // them the head is one cell short and the interval is still untouched.
    for (int run = 1; run <= 26; ++run) {
        parasiteRun();
        ASSERT_EQ(form.Timer8.interval(), 100U) << run;
    }
    // Up to the food's row first, then to the right.
    EXPECT_EQ(at(head()), (board::Position{288, 96}));
    EXPECT_EQ(at(pieces.parasite(2)), (board::Position{280, 96}));
    parasiteRun();
    EXPECT_EQ(form.Timer8.interval(), 98U);
    EXPECT_EQ(form.Label10.caption(), "98");
    EXPECT_EQ(at(pieces.food()), (board::Position{game.FoodLeft, game.FoodTop}));
    EXPECT_NE(at(pieces.food()), (board::Position{296, 96}));
    EXPECT_EQ(game.SnakeLength, 3);
}

TEST_F(ParasiteTest, StepsRightThenDownThenLeftWhenTheFoodIsNotAbove)
{
    // From (200, 216) this is 32 units right and 24 down, so four steps right come before three
    // steps down.
    placeFood({232, 240});
    std::vector<board::Position> heads;
    for (int run = 0; run < 7; ++run) {
        parasiteRun();
        heads.push_back(at(head()));
    }
    const std::vector<board::Position> expected{{208, 216}, {216, 216}, {224, 216}, {232, 216},
                                                {232, 224}, {232, 232}, {232, 240}};
    EXPECT_EQ(heads, expected);

    // The seventh run caught the food, so both pieces are placed afresh. With the rows equal and
    // the food to the left, the step takes 300 to 292.
    place(head(), {300, 100});
    placeFood({100, 100});
    parasiteRun();
    EXPECT_EQ(at(head()), (board::Position{292, 100}));
}

TEST_F(ParasiteTest, FoodOnTheHeadIsCaughtWithoutAStep)
{
    placeFood({200, 216});
    parasiteRun();
    EXPECT_EQ(at(head()), (board::Position{200, 216}));
    // The body follows even when the head stands still, so piece 2 ends up on the head's cell.
    EXPECT_EQ(at(pieces.parasite(2)), (board::Position{200, 216}));
    EXPECT_EQ(form.Timer8.interval(), 98U);
}

TEST_F(ParasiteTest, TheSnakeAndTheParasitePassThroughEachOther)
{
    place(pieces.head(), at(pieces.parasite(3)));
    place(pieces.poison(1), {200, 208}); // the parasite's next cell
    // One parasite run fits in here but no snake move. Piece 4 takes the cell that piece 3 leaves,
    // which is where the snake's head was put.
    advance(100);
    ASSERT_EQ(at(pieces.parasite(1)), (board::Position{200, 208}));
    EXPECT_EQ(at(pieces.head()), at(pieces.parasite(4)));
    EXPECT_TRUE(form.isGameInProgress());
    EXPECT_EQ(game.SnakeLength, 3);
    EXPECT_EQ(at(pieces.poison(1)), (board::Position{200, 208}));
    EXPECT_EQ(game.PoisonSlot, 1);
}

// Catches food placed right above the head, `count` times.
void catchRepeatedly(GameHarness &harness, int count)
{
    for (int catchNumber = 0; catchNumber < count; ++catchNumber) {
        toolkit::Shape &parasiteHead = harness.pieces.parasite(1);
        harness.placeFood({parasiteHead.left(), parasiteHead.top() - 8});
        // Every catch climbs 8 units, so from 216 the head is at 32 after 23 catches. It is then
        // set back to 300 with the food again one cell above, which keeps a long series on the
        // board.
        if (parasiteHead.top() <= 32) {
            harness.place(parasiteHead, {parasiteHead.left(), 300});
            harness.placeFood({parasiteHead.left(), 292});
        }
        harness.advance(harness.form.Timer8.interval());
    }
}

struct SpeedCase
{
    int trackBar;
    int catches;
    std::uint32_t interval;
};

void PrintTo(const SpeedCase &c, std::ostream *out)
{
    *out << "track bar " << c.trackBar << ", " << c.catches << " catches, " << c.interval << " ms";
}

class ParasiteSpeedTest : public ParasiteTest, public ::testing::WithParamInterface<SpeedCase>
{
};

TEST_P(ParasiteSpeedTest, TheIntervalFallsWithoutLimitAndThenTheParasiteStands)
{
    const SpeedCase speed = GetParam();
    // With this option off, running into the edge ends the game. It is switched on again before
    // the new start so that the long series is not cut short.
    form.CheckBox4.setChecked(false);
    place(pieces.head(), {8, 184}); // end this game, choose the speed, start again
    advance(501);                   // the referee judges the move a millisecond later
    program.Form2.TrackBar1.setPosition(speed.trackBar);
    form.CheckBox4.setChecked(true);
    // The poller needs this run between the games to take over the track bar; once started, the
    // game would keep the old speed.
    advance(1);
    start();
    catchRepeatedly(*this, speed.catches);
    EXPECT_EQ(form.Timer8.interval(), speed.interval);
    EXPECT_EQ(form.Label10.caption(), std::to_string(speed.interval));

    const board::Position stood = at(head());
    // A minute passes without a step: interval 0 stops the timer, and 4294967295 ms is more than
    // 49 days.
    advance(60'000);
    EXPECT_EQ(at(head()), stood);
}

// Position 5 starts at 20 ms, and ten catches bring it to exactly 0. Position 3 starts at 75 ms,
// so 38 catches give 75 - 76 = -1, which wraps around to the largest unsigned 32-bit value.
INSTANTIATE_TEST_SUITE_P(Speeds, ParasiteSpeedTest,
                         ::testing::Values(SpeedCase{5, 10, 0}, SpeedCase{3, 38, 4294967295U}),
                         [](const auto &testCase) {
                             return "TrackBar" + std::to_string(testCase.param.trackBar);
                         });

TEST_F(ParasiteTest, AfterTheGameItChasesOnAndItsSpeedIsRestored)
{
    catchRepeatedly(*this, 3);
    ASSERT_EQ(form.Timer8.interval(), 94U);
    form.CheckBox4.setChecked(false);
    place(pieces.head(), {8, 184});
    advance(501);
    ASSERT_FALSE(form.isGameInProgress());
    EXPECT_EQ(form.Timer8.interval(), 100U); // the settings poller's next run
    EXPECT_TRUE(form.Timer8.isEnabled());
    // Between games a catch still takes off 2 ms and shows 98, but the poller puts 100 back, and
    // the label shows that after the following run.
    catchRepeatedly(*this, 1);
    EXPECT_EQ(form.Label10.caption(), "98");
    parasiteRun();
    EXPECT_EQ(form.Label10.caption(), "100");
}

TEST_F(ParasiteTest, WithoutTheOptionStartParksItAndSwitchesItOff)
{
    form.CheckBox4.setChecked(false);
    place(pieces.head(), {8, 184});
    advance(501);
    // The fixture's game had the parasite on the board, so this start has to send all four pieces
    // back to their reserve cells.
    form.CheckBox5.setChecked(false);
    start();
    EXPECT_FALSE(form.Timer8.isEnabled());
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(at(pieces.parasite(j)), board::parasiteReserve(j));
    }
}

} // namespace
