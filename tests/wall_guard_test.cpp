#include "game_fixture.h"

namespace {

class WallGuardTest : public GameTest
{
protected:
    void SetUp() override
    {
        form.CheckBox4.setChecked(true);
        start();
        placeFood({16, 368});
    }
    // Puts the head on the edge cell `from`, heading off the board, and lets it step.
    void leaveBoard(board::Position from, const char *direction)
    {
        place(pieces.head(), from);
        game.Direction = direction;
        advance(form.Timer1.interval());
    }
};

struct WallCase
{
    board::Position from;
    const char *direction;
    board::Position correctedTo;
    const char *turnedTo;
};

class WallGuardTurns : public WallGuardTest, public ::testing::WithParamInterface<WallCase>
{
};

TEST_P(WallGuardTurns, PutsTheHeadBackOnTheEdgeAndTurnsAlongTheWall)
{
    const WallCase wall = GetParam();
    leaveBoard(wall.from, wall.direction);
    advance(1);
    EXPECT_EQ(at(pieces.head()), wall.correctedTo);
    EXPECT_EQ(game.Direction, wall.turnedTo);
    EXPECT_TRUE(form.isGameInProgress());
}

INSTANTIATE_TEST_SUITE_P(Walls, WallGuardTurns,
                         ::testing::Values(WallCase{{8, 96}, "doleva", {8, 96}, "dolu"},
                                           WallCase{{8, 192}, "doleva", {8, 192}, "dolu"},
                                           WallCase{{8, 200}, "doleva", {8, 200}, "nahoru"},
                                           WallCase{{440, 192}, "doprava", {440, 192}, "dolu"},
                                           WallCase{{440, 200}, "doprava", {440, 200}, "nahoru"},
                                           WallCase{{224, 16}, "nahoru", {224, 16}, "doprava"},
                                           WallCase{{232, 16}, "nahoru", {232, 16}, "doleva"},
                                           WallCase{{440, 376}, "dolu", {440, 376}, "doleva"},
                                           WallCase{{8, 376}, "dolu", {8, 376}, "doprava"},
                                           WallCase{{8, 16}, "doleva", {8, 16}, "dolu"}, // corner
                                           WallCase{
                                               {440, 16}, "nahoru", {440, 16}, "doleva"}), // corner
                         [](const auto &testCase) {
                             return std::string(testCase.param.direction) + "From" +
                                    std::to_string(testCase.param.from.left) + "x" +
                                    std::to_string(testCase.param.from.top);
                         });

TEST_F(WallGuardTest, TheNextMoveFollowsTheWall)
{
    leaveBoard({8, 96}, board::direction::left);
    advance(form.Timer1.interval());
    EXPECT_EQ(at(pieces.head()), (board::Position{8, 104}));
}

TEST_F(WallGuardTest, LeavesHeadsTwoStepsOutAlone)
{
    for (const board::Position head : {board::Position{-8, 100}, board::Position{456, 100},
                                       board::Position{100, 0}, board::Position{100, 392}}) {
        place(pieces.head(), head);
        game.Direction = board::direction::left;
        advance(1);
        EXPECT_EQ(at(pieces.head()), head);
        EXPECT_EQ(game.Direction, "doleva");
    }
}

TEST_F(WallGuardTest, RunsOnAfterAWinUntilTheNextStart)
{
    game.SnakeLength = 40;
    advance(form.Timer1.interval());
    ASSERT_FALSE(form.isGameInProgress());
    EXPECT_TRUE(form.Timer7.isEnabled());

    form.CheckBox4.setChecked(false);
    start();
    EXPECT_FALSE(form.Timer7.isEnabled());
    place(pieces.head(), {8, 184});
    advance(form.Timer1.interval() + 1); // the referee's run after the move
    EXPECT_FALSE(form.isGameInProgress()); // without the guard the wall ends the game
}

// With tail biting on, the head steps down onto a segment parked below the bottom edge.
// If the referee runs before the guard has put the head back, it bites. Which of the two
// runs first after the move depends on where in the millisecond each countdown began.
// In a fresh game the guard was switched on after the movement task, so it comes first.
// Once the movement countdown has restarted after both, the referee comes first. The
// program's window shows the same outcomes.
struct RaceCase
{
    const char *name;
    void (*leadUp)(GameHarness &); // from START up to the race's move
    bool bitten;
};

void PrintTo(const RaceCase &race, std::ostream *out)
{
    *out << race.name;
}

class BottomEdgeRace : public GameTest, public ::testing::WithParamInterface<RaceCase>
{
};

TEST_P(BottomEdgeRace, TheRefereeBitesOnlyWhenItRunsBeforeTheGuard)
{
    form.CheckBox2.setChecked(true);
    form.CheckBox4.setChecked(true);
    GetParam().leadUp(*this);
    const int length = game.SnakeLength;
    place(pieces.head(), {40, 376});
    game.Direction = board::direction::down;
    ASSERT_EQ(board::segmentReserve(9), (board::Position{40, 384}));
    scheduler.runUntil(form.Timer1.dueTime() + toolkit::Milliseconds(2));

    EXPECT_EQ(at(pieces.head()), (board::Position{40, 376})); // put back either way
    EXPECT_EQ(game.SnakeLength, GetParam().bitten ? 8 : length);
    EXPECT_TRUE(form.isGameInProgress());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, BottomEdgeRace,
    ::testing::Values(RaceCase{"ClickOnStart", [](GameHarness &h) { h.start(); }, false},
                      // The key handler sets 100 ms, then START sets 500 ms again, last.
                      RaceCase{"SpaceOnStart",
                               [](GameHarness &h) {
                                   h.type(" ");
                                   h.start();
                               },
                               true},
                      RaceCase{"SpaceDuringTheGame",
                               [](GameHarness &h) {
                                   h.start();
                                   h.advance(200);
                                   h.type(" ");
                               },
                               true},
                      RaceCase{"StopKey",
                               [](GameHarness &h) {
                                   h.start();
                                   h.advance(200);
                                   h.type("0");
                               },
                               true},
                      RaceCase{"OneMeal",
                               [](GameHarness &h) {
                                   h.start();
                                   h.placeFood({400, 184});
                                   h.advance(500);
                                   ASSERT_EQ(h.game.SnakeLength, 4);
                               },
                               true},
                      // The stop key restarts the referee just after the movement task;
                      // the meal's new countdown begins later still, past the referee.
                      RaceCase{"StopKeyThenOneMeal",
                               [](GameHarness &h) {
                                   h.start();
                                   h.placeFood({400, 184});
                                   h.advance(200);
                                   h.type("0");
                                   h.advance(500);
                                   ASSERT_EQ(h.game.SnakeLength, 4);
                               },
                               false}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

} // namespace
