/*
 * Checks what the referee does with the head's cell on its next run: shows the figures, applies
 * poison, bites off the tail or ends the game. Each test puts pieces straight onto cells, lets one
 * millisecond pass and reads the result, so the snake's own move, 500 ms after START, does not
 * interfere. Poison and bites both park segments from the fifth on in their reserve cells, and
 * later moves bring back those the length still calls for. CheckBox2 turns on tail biting, and
 * CheckBox4 turns off crashes.
 */
#include "game_fixture.h"

namespace {

class RefereeTest : public GameTest
{
protected:
    void SetUp() override
    {
        start();
        placeFood({16, 368});
    }
    // One referee run, well before the snake's next move.
    void referee() { advance(1); }
    // Down from segment 4 to the bottom row, then up the next column: room for all 40.
    void stretchBody(int length)
    {
        // SnakeLength is one less than the number of squares, hence the loop up to length + 1.
        // Segment 5 goes to {432, 192}, segment 28 to {432, 376} on the bottom row, and segment 29
        // to {440, 376}, from where the body climbs.
        game.SnakeLength = length;
        for (int k = 5; k <= length + 1; ++k) {
            const int step = k - 4;
            place(pieces.segment(k), step <= 24 ? board::Position{432, 184 + 8 * step}
                                                : board::Position{440, 376 - 8 * (step - 25)});
        }
    }
};

TEST_F(RefereeTest, ScoreFiguresShowLengthSignedAndIntervalUnsigned)
{
    game.SnakeLength = -2;
    // The largest 32-bit value, which would read -1 if shown as signed.
    form.Timer1.setInterval(4294967295U);
    referee();
    EXPECT_EQ(form.Label2.caption(), "-2");
    EXPECT_EQ(form.Label4.caption(), "4294967295");
}

TEST_F(RefereeTest, PoisonShortensTheSnakeBeepsEvenWhenSilentAndParksWhatWasEaten)
{
    stretchBody(10);
    place(pieces.poison(3), at(pieces.head()));
    place(pieces.poison(7), at(pieces.head()));
    game.PoisonSlot = 4;
    referee();
    EXPECT_EQ(game.SnakeLength, 9);
    EXPECT_EQ(game.PoisonSlot, 3); // one step for the run, however many pieces
    EXPECT_EQ(tone.played, (std::vector<PlayedTone>{{1000, 10}}));
    EXPECT_EQ(at(pieces.poison(3)), board::poisonReserve(3));
    EXPECT_EQ(at(pieces.poison(7)), board::poisonReserve(7));
    // The whole tail from segment 5 is parked, although a length of 9 still covers segments up to
    // 10.
    for (int k = 5; k <= 40; ++k) {
        EXPECT_EQ(at(pieces.segment(k)), board::segmentReserve(k)) << k;
    }
    EXPECT_TRUE(form.isGameInProgress());

    // Segments 5 … 10 rejoin over the next six moves: ten squares in all.
    advance(500 * 6);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(pieces.segment(k).top(), 184) << k;
    }
    // Segment 11 was part of the body before the poison; now it stays in the reserve row, at top
    // 384.
    EXPECT_EQ(pieces.segment(11).top(), 384);
}

TEST_F(RefereeTest, PoisonBelowLengthThreeStillLeavesFourSquares)
{
    // The length falls from 3 to -1, but segments 2 to 4 are not parked. The piece is put back on
    // the head each time because being eaten sends it to its reserve.
    for (const int expected : {2, 1, 0, -1}) {
        place(pieces.poison(1), at(pieces.head()));
        referee();
        EXPECT_EQ(game.SnakeLength, expected);
    }
    advance(500);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(pieces.segment(k).top(), 184) << k;
    }
}

// From the first segment that can be bitten to the last.
class RefereeBiteTest : public RefereeTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(RefereeBiteTest, TailBitingCutsTheTailInsteadOfEndingTheGame)
{
    form.CheckBox1.setChecked(true);
    form.CheckBox2.setChecked(true);
    // Length 39 lays out segments up to 40, so the last parameter bites the very end of the tail.
    stretchBody(39);
    const int bitten = GetParam();
    place(pieces.head(), at(pieces.segment(bitten)));
    referee();
    // Biting segment 12 leaves length 11, with segments 12 to 40 parked and segment 11 untouched.
    EXPECT_EQ(game.SnakeLength, bitten - 1);
    for (int k = bitten; k <= 40; ++k) {
        EXPECT_EQ(at(pieces.segment(k)), board::segmentReserve(k)) << k;
    }
    EXPECT_NE(at(pieces.segment(bitten - 1)), board::segmentReserve(bitten - 1));
    EXPECT_EQ(tone.played, (std::vector<PlayedTone>{{50, 100}}));
    EXPECT_TRUE(form.isGameInProgress());
}

INSTANTIATE_TEST_SUITE_P(Segments, RefereeBiteTest, ::testing::Values(5, 12, 40));

// Segments 2 to 4 are never bitten off: running into one ends the game with the whole
// snake where it stood.
class RefereeNoBiteTest : public RefereeTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(RefereeNoBiteTest, TailBitingNeverBitesSegmentsTwoToFour)
{
    form.CheckBox2.setChecked(true);
    const int bitten = GetParam();
    const board::Position cell = at(pieces.segment(bitten));
    std::vector<board::Position> segments;
    for (int k = 2; k <= 4; ++k) {
        segments.push_back(at(pieces.segment(k)));
    }
    // CheckBox4 is left alone here, so a hit that is not a bite counts as a crash.
    place(pieces.head(), cell);
    referee();
    EXPECT_EQ(game.SnakeLength, 3);
    EXPECT_FALSE(form.isGameInProgress());
    EXPECT_EQ(form.Label8.caption(), "GEJM OUVER");
    EXPECT_EQ(at(pieces.head()), cell);
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(at(pieces.segment(k)), segments[static_cast<std::size_t>(k - 2)]) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Segments, RefereeNoBiteTest, ::testing::Values(2, 3, 4));

struct CrashCase
{
    board::Position head;
    bool crash;
};

void PrintTo(const CrashCase &c, std::ostream *out)
{
    *out << "head at ";
    // Argument-dependent lookup finds the overload for positions in namespace board.
    PrintTo(c.head, out);
    *out << (c.crash ? ", a crash" : ", no crash");
}

class RefereeCrashTest : public RefereeTest, public ::testing::WithParamInterface<CrashCase>
{
};

TEST_P(RefereeCrashTest, EndsTheGameOnlyOffTheBoardOrOnTheBody)
{
    place(pieces.head(), GetParam().head);
    referee();
    EXPECT_EQ(!form.isGameInProgress(), GetParam().crash);
    EXPECT_EQ(form.Label8.caption() == "GEJM OUVER", GetParam().crash);
}

// The head may stand at left 8 to 440 and top 16 to 376, both ends included. The first two cases
// are opposite corners inside those limits, and the next four each cross one edge.
INSTANTIATE_TEST_SUITE_P(
    Edges, RefereeCrashTest,
    ::testing::Values(CrashCase{{440, 376}, false}, CrashCase{{8, 16}, false},
                      CrashCase{{448, 376}, true}, CrashCase{{440, 384}, true},
                      CrashCase{{0, 100}, true}, CrashCase{{100, 8}, true},
                      CrashCase{{416, 184}, true}, // on segment 2
                      CrashCase{{8, 384}, true}),  // on parked segment 5, off the board too
    [](const auto &testCase) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the
        // coordinates are spelled out, as in Left440Top376.
        return "Left" + std::to_string(testCase.param.head.left) + "Top" +
               std::to_string(testCase.param.head.top);
    });

TEST_F(RefereeTest, WithCrashesDisabledTheHeadPassesWallsAndBody)
{
    form.CheckBox4.setChecked(true);
    for (const board::Position head : {board::Position{416, 184}, board::Position{432, 184},
                                       board::Position{0, 184}, board::Position{440, 384}}) {
        place(pieces.head(), head);
        referee();
        EXPECT_TRUE(form.isGameInProgress());
    }
    // Tail biting still applies: even a head below the board meets a parked segment.
    form.CheckBox2.setChecked(true);
    // Parked segment k lies at left 8 * (k - 4) and top 384, so segment 30 is at {208, 384}.
    place(pieces.head(), board::segmentReserve(30));
    referee();
    // A bite sets the length from the segment's number alone, so meeting parked segment 30 raises
    // it from 3 to 29.
    EXPECT_EQ(game.SnakeLength, 29);
    EXPECT_TRUE(form.isGameInProgress());
}

} // namespace
