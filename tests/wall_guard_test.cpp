/*
 * Checks the guard that CheckBox4 turns on: once a move has taken the head one step off the board,
 * it is put back on the edge cell and turned along the wall, and the game goes on. The fixture
 * starts a game with the box ticked. The tests then place the head by hand and advance the time,
 * by a whole Timer1 interval for a move or by 1 to let the guard act.
 */
#include "game_fixture.h"

namespace {

class WallGuardTest : public GameTest
{
protected:
    void SetUp() override
    {
        form.CheckBox4.setChecked(true);
        start();
        // The food lies on a cell where no test here puts the head.
        placeFood({16, 368});
    }
    // Puts the head on the edge cell `from`, heading off the board, and lets it step.
    void leaveBoard(board::Position from, const char *direction)
    {
        place(pieces.head(), from);
        game.Direction = direction;
        // One whole interval makes the move; a caller that wants to see the correction has to
        // advance further.
        advance(form.Timer1.interval());
    }
};

struct WallCase
{
    board::Position from;
    const char *direction;
    // In each row below this equals `from`: the head returns to the cell it left.
    board::Position correctedTo;
    const char *turnedTo;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case readably instead of
// as raw bytes.
void PrintTo(const WallCase &c, std::ostream *out)
{
    *out << "from ";
    PrintTo(c.from, out);
    *out << " " << c.direction << " to ";
    PrintTo(c.correctedTo, out);
    *out << " " << c.turnedTo;
}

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

// The turn goes to the side with more room. Tops run from 16 to 376, so 192 has 184 below and 176
// above and turns down, while 200 has the reverse and turns up. Lefts run from 8 to 440: 224 is
// the exact middle and turns right, 232 turns left.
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
                             // Gives names such as dolevaFrom8x96. They must stay unique and free
                             // of punctuation, so a negative coordinate would not do here.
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
    // With steps of 8, each head is two steps beyond an edge: -8 against 8, 456 against 440, 0
    // against 16, 392 against 376.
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
    advance(form.Timer1.interval() + 1);   // the referee's run after the move
    EXPECT_FALSE(form.isGameInProgress()); // without the guard the wall ends the game
}

} // namespace
