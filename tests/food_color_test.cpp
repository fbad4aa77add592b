#include "game_fixture.h"

#include <set>

namespace {

// The six food colors are plain RGB values, so their RGB identifies them.
int key(const toolkit::Color &color)
{
    return color.isSystem() ? -1 : color.red << 16 | color.green << 8 | color.blue;
}

TEST_F(GameTest, FoodFlickersAmongTheSixColorsAndTheHelpSampleFollows)
{
    std::set<int> six;
    for (const toolkit::Color &color : {toolkit::clGreen, toolkit::clRed, toolkit::clYellow,
                                        toolkit::clBlue, toolkit::clPurple, toolkit::clBlack}) {
        six.insert(key(color));
    }
    std::set<int> seen;
    for (int run = 0; run < 300; ++run) {
        counter.value = static_cast<std::uint64_t>(run) * 104729U; // a new counter reading each run
        advance(100);
        const toolkit::Color food = pieces.food().fillColor();
        ASSERT_TRUE(six.contains(key(food)));
        ASSERT_EQ(program.Form3.Shape0.fillColor(), food);
        seen.insert(key(food));
        if (run == 100) {
            form.Button2.click(); // shown or hidden, the sample follows
        }
        if (run == 150) {
            start();
        }
    }
    EXPECT_EQ(seen, six);
    EXPECT_EQ(program.Form3.Shapep10.fillColor(), toolkit::clLime);
}

} // namespace
