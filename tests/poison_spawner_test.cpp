/*
 * Drives a started game through virtual time and checks Timer6's runs by PoisonSlot and the
 * pieces' places. A run with the slot at 1 to 10 places the piece of that number; at 0 or below it
 * places none. The slot then goes up by one, or from 10 to a random piece. A hit takes one off the
 * slot, so it delays or repeats placements.
 */
#include "game_fixture.h"

namespace {

class PoisonTest : public GameTest
{
protected:
    void SetUp() override
    {
        form.CheckBox3.setChecked(true);
        form.CheckBox4.setChecked(true); // the snake survives the walls for long runs
        start();
        // Outside the range checked for poison (left 24 to 424, top 32 to 360), so no piece can
        // land on the food.
        placeFood({16, 368});
        startedAt = nowMs();
    }
    // Up to the spawner's next run.
    void nextSpawn() { scheduler.runUntil(toolkit::testing::TestScheduler::dueTime(form.Timer6)); }
    bool onBoard(int i) { return at(pieces.poison(i)) != board::poisonReserve(i); }
    std::int64_t startedAt = 0;
};

TEST_F(PoisonTest, PiecesComeInOrderEveryTwoSecondsOnCellsOfThePoisonRange)
{
    advance(1999);
    EXPECT_FALSE(onBoard(1));
    advance(1);
    EXPECT_TRUE(onBoard(1));
    EXPECT_FALSE(onBoard(2));
    EXPECT_EQ(game.PoisonSlot, 2);
    for (int i = 2; i <= 10; ++i) {
        nextSpawn();
        EXPECT_TRUE(onBoard(i)) << i;
    }
    // Piece 1 came at 2000 ms and nine more runs followed, 2000 ms apart.
    EXPECT_EQ(nowMs() - startedAt, 20'000);
    EXPECT_GE(game.PoisonSlot, 1);
    EXPECT_LE(game.PoisonSlot, 10);
    for (int i = 1; i <= 10; ++i) {
        const board::Position cell = at(pieces.poison(i));
        EXPECT_EQ(cell.left % 8, 0);
        EXPECT_EQ(cell.top % 8, 0);
        EXPECT_GE(cell.left, 24);
        EXPECT_LE(cell.left, 424);
        EXPECT_GE(cell.top, 32);
        EXPECT_LE(cell.top, 360);
    }
}

TEST_F(PoisonTest, SlotTableOfOneRun)
{
    for (int slot = 1; slot <= 9; ++slot) {
        game.PoisonSlot = slot;
        const board::Position before = at(pieces.poison(slot));
        nextSpawn();
        EXPECT_NE(at(pieces.poison(slot)), before) << slot;
        EXPECT_EQ(game.PoisonSlot, slot + 1);
    }
    // Slot 10 places piece 10 and wraps to a random piece 1 … 10.
    std::set<int> wrappedTo;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        counter.value = seed * 7919;
        game.PoisonSlot = 10;
        // Back to reserve each round, or onBoard(10) would still hold from the round before.
        place(pieces.poison(10), board::poisonReserve(10));
        nextSpawn();
        EXPECT_TRUE(onBoard(10));
        wrappedTo.insert(game.PoisonSlot);
    }
    EXPECT_EQ(wrappedTo, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(PoisonTest, ThreeHitsBetweenRunsMeanThreeEmptyRunsThenPieceOne)
{
    // The slot falls 1, 0, -1, -2; these 3 ms end long before the next run at 2000 ms.
    for (int hit = 0; hit < 3; ++hit) {
        place(pieces.poison(1), at(pieces.head()));
        advance(1);
    }
    ASSERT_EQ(game.PoisonSlot, -2);
    for (const int expected : {-1, 0, 1}) {
        nextSpawn();
        EXPECT_EQ(game.PoisonSlot, expected);
        EXPECT_FALSE(onBoard(1));
    }
    nextSpawn();
    EXPECT_TRUE(onBoard(1));
}

TEST_F(PoisonTest, AnEatenPieceStaysInReserveUntilTheCountReachesItAgain)
{
    for (int run = 0; run < 5; ++run) {
        nextSpawn();
    }
    ASSERT_EQ(game.PoisonSlot, 6);
    place(pieces.poison(2), at(pieces.head()));
    advance(1);
    // The hit on piece 2 steps the slot back from 6 to 5, so the next run moves piece 5, already
    // on the board, and leaves piece 2 out.
    ASSERT_EQ(game.PoisonSlot, 5);
    const board::Position piece5 = at(pieces.poison(5));
    nextSpawn();
    EXPECT_NE(at(pieces.poison(5)), piece5); // jumped to a new cell
    EXPECT_EQ(at(pieces.poison(2)), board::poisonReserve(2));
}

TEST_F(PoisonTest, KeepsPlacingAfterGameOverAndAgainStartBeginsWithinTwoSeconds)
{
    form.CheckBox4.setChecked(false);
    place(pieces.head(), {8, 184});
    advance(600);
    ASSERT_FALSE(form.isGameInProgress());
    const std::int32_t slot = game.PoisonSlot;
    nextSpawn();
    EXPECT_EQ(game.PoisonSlot, slot + 1);

    // The spawner is still on: START does not restart its countdown.
    advance(1500);
    start();
    EXPECT_EQ(game.PoisonSlot, 1);
    // 1500 + 500 ms make up one period since the last run; a countdown restarted by START would
    // leave piece 1 in reserve here.
    advance(500);
    EXPECT_TRUE(onBoard(1));
}

} // namespace
