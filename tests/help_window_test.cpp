/*
 * Checks the help window on a fresh program: its key list with the default bindings, and what its
 * two buttons do to it and to the remapping window.
 */
#include "game_fixture.h"

namespace {

TEST_F(GameTest, HelpShowsTheDefaultKeysRightRowAboveLeftRow)
{
    TForm3 &help = program.Form3;
    EXPECT_EQ(help.caption(), "Nápověda");
    // Pairs run from top to bottom of the window, which is not label number order: Label8 and
    // Label9 come before Label6 and Label7.
    const std::vector<std::pair<toolkit::Label *, toolkit::Label *>> rows{
        {&help.Label2, &help.Label3},   {&help.Label4, &help.Label5},
        {&help.Label8, &help.Label9},   {&help.Label6, &help.Label7},
        {&help.Label13, &help.Label14}, {&help.Label15, &help.Label16}};
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Nahoru:", "8"}, {"Dolu:", "5"},      {"Doprava:", "6"},
        {"Doleva:", "4"}, {"Zastavení:", "0"}, {"Rychlost:", "Mezerník"}};
    int previousTop = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].first->caption(), expected[row].first);
        EXPECT_EQ(rows[row].second->caption(), expected[row].second);
        EXPECT_EQ(rows[row].first->top(), rows[row].second->top());
        // Strictly greater, so two rows at the same height fail as well as two in the wrong order.
        EXPECT_GT(rows[row].first->top(), previousTop);
        previousTop = rows[row].first->top();
    }
}

TEST_F(GameTest, HelpButtonsShowAndHideWithoutTouchingTheOtherWindows)
{
    TForm3 &help = program.Form3;
    form.Button2.click();
    help.Button2.click();
    EXPECT_TRUE(program.Form4.isVisible());
    // A second click must leave the window open, not toggle it shut.
    help.Button2.click();
    EXPECT_TRUE(program.Form4.isVisible());
    help.Button1.click();
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(program.Form4.isVisible());
    EXPECT_EQ(help.Label3.caption(), "8");
}

} // namespace
