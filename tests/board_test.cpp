/*
 * Checks the random generator, the cells it picks, the board's geometry and the bounds on piece
 * numbers. A hand-set counter replaces a real one, so a test writes its value, calls reseed() and
 * gets a repeatable sequence. The cell range test runs once per range, sweeping many seeds through
 * the same generator.
 */
#include "board/pieces.h"
#include "board/random_cell.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class CounterAt final : public toolkit::PerformanceCounter
{
public:
    std::uint64_t read() override { return value; }
    std::uint64_t value = 0;
};

TEST(RandomGenerator, FollowsItsLinearCongruentialSequenceFromTheCountersLow32Bits)
{
    CounterAt counter;
    toolkit::RandomGenerator random(counter);
    // The generator is built before this write, so only reseed() brings the new reading in. The
    // low 32 bits here are zero, hence seed 0.
    counter.value = 0xABCD'0000'0000ULL; // only the low 32 bits seed
    random.reseed();
    EXPECT_EQ(random.seed(), 0U);
    EXPECT_EQ(random.Random(440), 0);
    EXPECT_EQ(random.seed(), 1U);
    // Each draw advances the seed, then scales it by the limit over 2^32: 134775814 * 440 / 2^32
    // is 13.8, cut to 13.
    EXPECT_EQ(random.Random(440), 13);
    EXPECT_EQ(random.seed(), 134775814U);
    EXPECT_EQ(random.Random(376), 323);
    EXPECT_EQ(random.seed(), 3698175007U);
}

struct RangeCase
{
    board::CellRange range;
    int minimumLeft, maximumLeft, minimumTop, maximumTop;
};

// GoogleTest finds this overload by argument type, so it must stay in RangeCase's namespace.
void PrintTo(const RangeCase &c, std::ostream *out)
{
    *out << "range " << static_cast<int>(c.range) << ": left " << c.minimumLeft << " to "
         << c.maximumLeft << ", top " << c.minimumTop << " to " << c.maximumTop;
}

class RandomCellRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(RandomCellRange, StaysOnTheGridInsideItsRangeAndReachesBothEnds)
{
    const RangeCase expected = GetParam();
    CounterAt counter;
    toolkit::RandomGenerator random(counter);
    std::set<int> lefts;
    std::set<int> tops;
    for (std::uint64_t seed = 0; seed < 20000; ++seed) {
        // The multiplier is odd, so the low 32 bits differ for all 20000 seeds while being spread
        // widely.
        counter.value = seed * 2654435761ULL;
        random.reseed();
        const board::Position cell = board::randomCell(random, expected.range);
        ASSERT_EQ(cell.left % 8, 0);
        ASSERT_EQ(cell.top % 8, 0);
        ASSERT_GE(cell.left, expected.minimumLeft);
        ASSERT_LE(cell.left, expected.maximumLeft);
        ASSERT_GE(cell.top, expected.minimumTop);
        ASSERT_LE(cell.top, expected.maximumTop);
        lefts.insert(cell.left);
        tops.insert(cell.top);
    }
    // The sets are ordered, so their first and last elements are the extremes reached; the loop's
    // bounds alone would pass a range that is too narrow.
    EXPECT_EQ(*lefts.begin(), expected.minimumLeft);
    EXPECT_EQ(*lefts.rbegin(), expected.maximumLeft);
    EXPECT_EQ(*tops.begin(), expected.minimumTop);
    EXPECT_EQ(*tops.rbegin(), expected.maximumTop);
}

INSTANTIATE_TEST_SUITE_P(FoodAndPoison, RandomCellRange,
                         ::testing::Values(RangeCase{board::CellRange::Food, 16, 432, 24, 368},
                                           RangeCase{board::CellRange::Poison, 24, 424, 32, 360}),
                         [](const auto &testCase) {
                             // Suffixes must be unique within the suite: a third range would also
                             // be named Poison and clash.
                             return testCase.param.range == board::CellRange::Food ? "Food"
                                                                                   : "Poison";
                         });

TEST(BoardGeometry, PlayableAreaEndsAtTheLastCellOfEachEdge)
{
    EXPECT_TRUE(board::isOnBoard({440, 376}));
    EXPECT_TRUE(board::isOnBoard({8, 16}));
    EXPECT_FALSE(board::isOnBoard({448, 376}));
    EXPECT_FALSE(board::isOnBoard({440, 384}));
    EXPECT_FALSE(board::isOnBoard({0, 16}));
    EXPECT_FALSE(board::isOnBoard({8, 8}));
}

TEST(BoardGeometry, ReservePositions)
{
    // Reserve rows 384 and 392 lie below the last playable top, 376, so a parked piece is off the
    // board.
    EXPECT_EQ(board::segmentReserve(5), (board::Position{8, 384}));
    EXPECT_EQ(board::segmentReserve(40), (board::Position{288, 384}));
    EXPECT_EQ(board::poisonReserve(10), (board::Position{80, 392}));
    EXPECT_EQ(board::parasiteReserve(1), (board::Position{416, 384}));
    EXPECT_EQ(board::parasiteReserve(4), (board::Position{440, 384}));
}

// A piece number outside its range stops the program where it is asked for, in every
// build, rather than reading past the pieces.
TEST(PiecesDeathTest, APieceNumberOutsideItsRangeStopsTheProgram)
{
    toolkit::ModelRevision revision;
    toolkit::Window window(revision, "Form", "", {}, toolkit::FrameStyle::Fixed, true);
    toolkit::GroupBox panel(window, "GroupBox1", {}, "");
    board::Pieces pieces(panel);
    // The highest valid number works, so the failure at 41 below marks the exact limit.
    EXPECT_EQ(&pieces.segment(40), window.find("Shape40"));
    EXPECT_DEATH(pieces.segment(0), "precondition failed: k >= 1");
    EXPECT_DEATH(pieces.segment(41), "precondition failed");
    EXPECT_DEATH(pieces.poison(11), "precondition failed");
    EXPECT_DEATH(pieces.parasite(0), "precondition failed");
}

} // namespace
