/*
 * Sets the options of the main window, lets the virtual clock run and checks what follows: segment
 * colours, pictures loaded, message boxes shown and whether the parasite's window is open. A
 * choice takes effect when the settings poller next runs, not in the click, so the tests advance
 * the clock between a choice and the check. The poller runs only between games, which is why a
 * look chosen earlier has to last through one.
 */
#include "game_fixture.h"

namespace {

using toolkit::Color;
using toolkit::MessageIcon;

struct SchemeCase
{
    const char *radio;
    Color head;
    Color body;
};

void PrintTo(const SchemeCase &c, std::ostream *out)
{
    *out << c.radio << ": head ";
    // Picks the overload for Color by the argument's type, so this is no recursion.
    PrintTo(c.head, out);
    *out << ", body ";
    PrintTo(c.body, out);
}

class SnakeColorTest : public GameTest, public ::testing::WithParamInterface<SchemeCase>
{
};

TEST_P(SnakeColorTest, SchemeAppliesAtOnceToEverySegmentParkedOrNot)
{
    const SchemeCase scheme = GetParam();
    static_cast<toolkit::RadioButton *>(form.find(scheme.radio))->click();
    advance(1);
    EXPECT_EQ(pieces.head().fillColor(), scheme.head);
    // Segment 1 is the head, so the body starts at 2. Before a game only segments 1 to 4 lie on
    // the board and the rest are parked; those must be recoloured too, or they would join the
    // snake in an old colour.
    for (int k = 2; k <= 40; ++k) {
        EXPECT_EQ(pieces.segment(k).fillColor(), scheme.body) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, SnakeColorTest,
    ::testing::Values(SchemeCase{"RadioButton1", toolkit::clMaroon, toolkit::clRed},
                      SchemeCase{"RadioButton2", toolkit::clNavy, toolkit::clHotLight},
                      SchemeCase{"RadioButton3", toolkit::clGreen, toolkit::clLime},
                      SchemeCase{"RadioButton4", toolkit::clOlive, toolkit::clYellow}),
    [](const auto &testCase) { return std::string(testCase.param.radio); });

TEST_F(GameTest, TheLookChosenBeforeStartStaysForTheWholeGame)
{
    form.RadioButton3.click();
    advance(1);
    start();
    form.RadioButton4.setChecked(true); // the panel is frozen; even a write gets no reaction
    form.RadioButton8.setChecked(true);
    advance(1000);
    EXPECT_EQ(pieces.head().fillColor(), toolkit::clGreen);
    // Only the first poll's picture may be listed: an entry for RadioButton8 would mean that the
    // poller still ran during the game.
    EXPECT_EQ(pictures.loads, (std::vector<std::string>{"pozadi/none.jpg"}));
}

TEST_F(GameTest, EachChosenPictureIsLoadedOnceAndShown)
{
    advance(50);
    EXPECT_EQ(pictures.loads, (std::vector<std::string>{"pozadi/none.jpg"}));
    EXPECT_EQ(pieces.image().picture(), pictures.results["pozadi/none.jpg"].picture);
    form.RadioButton7.click();
    advance(50);
    form.RadioButton5.click();
    advance(50);
    // Going back to RadioButton5 loads none.jpg a second time: a load follows each change of
    // choice, and 50 ms of polling without a change adds none.
    EXPECT_EQ(pictures.loads,
              (std::vector<std::string>{"pozadi/none.jpg", "pozadi/02.jpg", "pozadi/none.jpg"}));
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(GameTest, AFailedLoadIsReportedOnceKeepsThePictureAndIsRetriedWhenChosenAgain)
{
    pictures.results["pozadi/01.jpg"] = {nullptr, "Obrázek \"/hra/pozadi/01.jpg\" nelze načíst"};
    advance(1);
    const auto shownBefore = pieces.image().picture();
    messageBox.openFor = toolkit::Milliseconds(200); // the poller runs on behind the box
    form.RadioButton6.click();
    // Outlasts the 200 ms of the open box, so polls both behind it and after it get the chance to
    // report the same failure again.
    advance(500);
    ASSERT_EQ(messageBox.shown.size(), 1U);
    EXPECT_EQ(messageBox.shown[0].first, "Obrázek \"/hra/pozadi/01.jpg\" nelze načíst");
    EXPECT_EQ(messageBox.shown[0].second, MessageIcon::Stop);
    EXPECT_EQ(pieces.image().picture(), shownBefore);

    // Choosing another picture in between makes RadioButton6 a new choice, which is tried and
    // reported once more.
    form.RadioButton5.click();
    advance(1);
    form.RadioButton6.click();
    advance(1);
    EXPECT_EQ(messageBox.shown.size(), 2U);
}

TEST_F(GameTest, TickingParasiteOpensItsWindowUntilClosedWithItsButton)
{
    form.CheckBox5.click();
    advance(1);
    EXPECT_TRUE(program.Form2.isVisible());
    program.Form2.Button1.click();
    EXPECT_FALSE(program.Form2.isVisible());
    // The flag keeps the poller from reopening the window while CheckBox5 is still ticked.
    EXPECT_EQ(game.ParasiteWindowClosed, 1);
    advance(100);
    EXPECT_FALSE(program.Form2.isVisible());

    // The parasite takes part although its window stays closed.
    start();
    EXPECT_TRUE(form.Timer8.isEnabled());
    EXPECT_EQ(at(pieces.parasite(1)), (board::Position{200, 216}));
}

TEST_F(GameTest, UntickingParasiteClosesItsWindowAndTickingAgainReopensIt)
{
    form.CheckBox5.click();
    advance(1);
    program.Form2.Button1.click();
    form.CheckBox5.click();
    advance(1);
    // Unticking clears the flag; if it stayed 1, the next tick would not open the window.
    EXPECT_EQ(game.ParasiteWindowClosed, 0);
    form.CheckBox5.click();
    advance(1);
    EXPECT_TRUE(program.Form2.isVisible());
    form.CheckBox5.click();
    advance(1);
    EXPECT_FALSE(program.Form2.isVisible());
}

} // namespace
