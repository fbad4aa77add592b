/*
 * Plays the snake's moves one timer interval at a time and compares the cells the pieces reach.
 * The fixture starts a game and moves the food away, and a test then sets a direction, a length,
 * an interval or food before it advances the clock. Cells are 8 units apart, and SnakeLength
 * counts the segments behind the head, so length 3 means the head and segments 2 to 4. Segments
 * beyond that wait in a reserve row until growth brings them in.
 */
#include "game_fixture.h"

namespace {

class MovementTest : public GameTest
{
protected:
    void SetUp() override
    {
        start();
        placeFood({16, 368}); // out of the snake's way unless a test puts it there
    }
    // The interval is read anew on each call, so this stays one move after eating has shortened
    // it. At interval 0 it would advance no time at all.
    void move() { advance(form.Timer1.interval()); }
};

TEST_F(MovementTest, EachSegmentTakesItsPredecessorsCellAndTheHeadStepsInItsDirection)
{
    move();
    EXPECT_EQ(at(pieces.head()), (board::Position{400, 184}));
    EXPECT_EQ(at(pieces.segment(2)), (board::Position{408, 184}));
    EXPECT_EQ(at(pieces.segment(4)), (board::Position{424, 184}));
    EXPECT_EQ(at(pieces.segment(5)), board::segmentReserve(5));

    // Each expected cell continues from the one before: up takes the top from 184 to 176, right
    // takes the left from 400 to 408. The last word is none of the four directions, so the head
    // keeps its cell.
    const std::vector<std::pair<const char *, board::Position>> steps{{"nahoru", {400, 176}},
                                                                      {"doprava", {408, 176}},
                                                                      {"dolu", {408, 184}},
                                                                      {"doleva", {400, 184}},
                                                                      {"jinam", {400, 184}}};
    for (const auto &[direction, expected] : steps) {
        game.Direction = direction;
        move();
        EXPECT_EQ(at(pieces.head()), expected) << direction;
    }
}

TEST_F(MovementTest, AnEmptyDirectionBecomesLeft)
{
    game.Direction = "";
    move();
    EXPECT_EQ(game.Direction, "doleva");
    EXPECT_EQ(at(pieces.head()), (board::Position{400, 184}));
}

TEST_F(MovementTest, EatingGrowsTheSnakeAtOnceAndSpeedsItUp)
{
    form.CheckBox1.setChecked(true);
    placeFood({400, 184});
    move();
    EXPECT_EQ(game.SnakeLength, 4);
    EXPECT_EQ(at(pieces.segment(5)), at(pieces.segment(4))); // on top of the tail at once
    EXPECT_EQ(form.Timer1.interval(), 490U);
    EXPECT_EQ(tone.played, (std::vector<PlayedTone>{{100, 10}, {700, 100}}));
    const board::Position food = at(pieces.food());
    EXPECT_EQ(food, (board::Position{game.FoodLeft, game.FoodTop}));
    EXPECT_NE(food, (board::Position{400, 184}));

    // Eating put new food on the board, so it is moved off the next cell. Segment 5 then waits at
    // 424 while segment 4 moves on to 416, which pulls the two apart.
    placeFood({16, 368});
    move();
    EXPECT_EQ(at(pieces.segment(5)), (board::Position{424, 184}));
}

TEST_F(MovementTest, SpeedUpDropsByTenAboveFortyAndByOneFromThere)
{
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> cases{
        {500, 490}, {41, 31}, {40, 39}, {2, 1}, {1, 0}};
    for (const auto &[before, after] : cases) {
        form.Timer1.setInterval(before);
        game.Direction = board::direction::left;
        // Food goes one cell ahead of the head in every round, so each move eats exactly once and
        // changes the interval that was just set.
        placeFood({pieces.head().left() - 8, pieces.head().top()});
        move();
        EXPECT_EQ(form.Timer1.interval(), after) << before;
    }
}

TEST_F(MovementTest, AtIntervalZeroTheSnakeStandsUntilSpaceSetsAHundred)
{
    form.Timer1.setInterval(1);
    placeFood({400, 184});
    move();
    ASSERT_EQ(form.Timer1.interval(), 0U);
    const board::Position stopped = at(pieces.head());
    advance(5000);
    EXPECT_EQ(at(pieces.head()), stopped);
    EXPECT_EQ(form.Label4.caption(), "0"); // the referee and the clock go on
    EXPECT_EQ(form.Label6.caption(), "50");
    type(" ");
    advance(100);
    EXPECT_EQ(at(pieces.head()), (board::Position{stopped.left - 8, stopped.top}));
}

TEST_F(MovementTest, SegmentsOfTheSnakeInTheReserveRowRejoinTheTailOnePerMove)
{
    // Only the length is raised, with no food eaten, so segments 5 to 8 are never placed on the
    // tail and must come in by following their predecessors.
    game.SnakeLength = 7; // segments 5 … 8 belong to the snake but are parked
    move();
    EXPECT_EQ(at(pieces.segment(5)), (board::Position{432, 184}));
    EXPECT_EQ(at(pieces.segment(6)), (board::Position{8, 384}));
    EXPECT_EQ(at(pieces.segment(8)), (board::Position{24, 384}));
    for (int run = 2; run <= 4; ++run) {
        move();
    }
    // Each parked segment slid toward (8, 384) and joined the tail, one per move.
    EXPECT_EQ(at(pieces.head()), (board::Position{376, 184}));
    // Four moves take the head from 408 to 376. Segment 8 ends at 376 + 8 * 7 = 432, the cell
    // where the tail stood at the start.
    for (int k = 2; k <= 8; ++k) {
        EXPECT_EQ(at(pieces.segment(k)), (board::Position{376 + 8 * (k - 1), 184})) << k;
    }
    EXPECT_EQ(at(pieces.segment(9)), board::segmentReserve(9));
}

TEST_F(MovementTest, FromLengthThirtySixTheNewSegmentJoinsAtTheNextTrail)
{
    // The new segment's number is the new length plus one: growing to 35 brings in segment 36,
    // growing to 36 brings in segment 37.
    game.SnakeLength = 34;
    placeFood({400, 184});
    move();
    EXPECT_EQ(game.SnakeLength, 35);
    EXPECT_EQ(at(pieces.segment(36)), at(pieces.segment(35))); // placed at once up to 35

    placeFood({392, 184});
    const board::Position segment37 = at(pieces.segment(37));
    move();
    EXPECT_EQ(game.SnakeLength, 36);
    EXPECT_EQ(at(pieces.segment(37)), segment37); // not placed at once
    // Read before the move, because segment 37 takes the cell that segment 36 is about to leave.
    const board::Position segment36 = at(pieces.segment(36));
    placeFood({16, 368});
    move();
    EXPECT_EQ(at(pieces.segment(37)), segment36); // joins at the next trail
}

TEST_F(MovementTest, ALengthOfFortyWinsAtTheNextMove)
{
    game.SnakeLength = 39;
    placeFood({400, 184});
    move();
    EXPECT_EQ(game.SnakeLength, 40);
    EXPECT_TRUE(messageBox.shown.empty());
    placeFood({16, 368});
    move();
    ASSERT_EQ(messageBox.shown.size(), 1U);
    EXPECT_FALSE(form.isGameInProgress());
}

} // namespace
