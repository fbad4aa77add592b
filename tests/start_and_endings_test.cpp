/*
 * Checks the edges of a game: what shows and runs when the program opens, what start() resets and
 * switches on, and what a win or a crash leaves behind. The tests set options or place pieces by
 * hand, start, and advance the virtual clock to the move that decides. The first move comes 500 ms
 * after the start, which is why times just at or past that recur. Both endings unlock the panel
 * and bring the settings poller back, so that another game can be set up.
 */
#include "game_fixture.h"

namespace {

using toolkit::MessageIcon;

TEST_F(GameTest, StartsWithTheMainWindowShownAndOnlyTheAlwaysOnTasksRunning)
{
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.caption(), "Kolovrat 5");
    EXPECT_FALSE(program.Form2.isVisible());
    EXPECT_FALSE(program.Form3.isVisible());
    EXPECT_FALSE(program.Form4.isVisible());
    EXPECT_EQ(form.Label8.caption(), "Nejprve nastavuj, potom hraj!");
    EXPECT_TRUE(form.Button1.isEnabled());

    // These belong to a game or to its options, so none may run before the first start.
    for (toolkit::Timer *timer :
         {&form.Timer1, &form.Timer2, &form.Timer3, &form.Timer6, &form.Timer7, &form.Timer8}) {
        EXPECT_FALSE(timer->isEnabled()) << timer->name();
    }
    EXPECT_TRUE(form.Timer4.isEnabled());
    EXPECT_TRUE(form.Timer5.isEnabled());

    EXPECT_EQ(at(pieces.head()), (board::Position{408, 184}));
    EXPECT_EQ(at(pieces.segment(4)), (board::Position{432, 184}));
    // Segments 1 to 4 lie in a row from 408 to 432 in steps of 8; from the fifth on they wait in
    // the reserve below.
    EXPECT_EQ(at(pieces.segment(5)), (board::Position{8, 384}));
    EXPECT_EQ(at(pieces.food()), (board::Position{296, 384}));
    EXPECT_EQ(at(pieces.poison(1)), (board::Position{8, 392}));
    EXPECT_EQ(at(pieces.parasite(4)), (board::Position{440, 384}));
}

struct StartOptions
{
    bool poison;
    bool crashesDisabled;
    bool parasite;
};

void PrintTo(const StartOptions &o, std::ostream *out)
{
    *out << "poison " << o.poison << ", crashes disabled " << o.crashesDisabled << ", parasite "
         << o.parasite;
}

class StartTest : public GameTest, public ::testing::WithParamInterface<StartOptions>
{
};

TEST_P(StartTest, ResetsTheBoardAndSwitchesTheTasksByTheOptions)
{
    const StartOptions options = GetParam();
    form.CheckBox3.setChecked(options.poison);
    form.CheckBox4.setChecked(options.crashesDisabled);
    form.CheckBox5.setChecked(options.parasite);
    // Leaves traces of an earlier game in direction, pause, speed, clock label and pieces, so that
    // the checks below show a real reset and not values that were right all along.
    game.Direction = board::direction::up;
    game.Paused = 1;
    form.Timer1.setInterval(77);
    form.Label6.setCaption("55");
    place(pieces.poison(3), {200, 200});
    place(pieces.segment(9), {100, 100});
    // Lets the settings poller see the options before start() switches it off.
    advance(5);

    start();

    EXPECT_FALSE(form.Button1.isEnabled());
    EXPECT_TRUE(form.isGameInProgress());
    EXPECT_FALSE(form.GroupBox3.isEnabled());
    EXPECT_EQ(form.Label8.caption(), "Hraješ!!!");
    EXPECT_EQ(form.Label8.font().color, toolkit::clGreen);
    EXPECT_EQ(form.Label8.font().height, 12);
    EXPECT_TRUE(form.Label8.font().bold);
    EXPECT_TRUE(form.Timer1.isEnabled());
    EXPECT_TRUE(form.Timer2.isEnabled());
    EXPECT_TRUE(form.Timer3.isEnabled());
    EXPECT_FALSE(form.Timer4.isEnabled());
    EXPECT_EQ(form.Timer6.isEnabled(), options.poison);
    EXPECT_EQ(form.Timer7.isEnabled(), options.crashesDisabled);
    EXPECT_EQ(form.Timer8.isEnabled(), options.parasite);
    EXPECT_EQ(form.Timer1.interval(), 500U);
    EXPECT_EQ(form.Label6.caption(), "0");
    EXPECT_EQ(form.Label2.caption(), "3");
    EXPECT_EQ(game.Direction, "doleva");
    EXPECT_EQ(game.Paused, 0);
    EXPECT_EQ(game.PoisonSlot, 1);
    // The length starts at 3 although four segments, the head among them, are laid out.
    EXPECT_EQ(game.SnakeLength, 3);

    EXPECT_EQ(at(pieces.poison(3)), board::poisonReserve(3));
    EXPECT_EQ(at(pieces.segment(9)), board::segmentReserve(9));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(at(pieces.segment(k)), (board::Position{400 + 8 * k, 184}));
    }
    for (int j = 1; j <= 4; ++j) {
        // With the option on, the four pieces stand in a column: j = 1 gives top 216 and j = 4
        // gives 240.
        const board::Position expected =
            options.parasite ? board::Position{200, 208 + 8 * j} : board::parasiteReserve(j);
        EXPECT_EQ(at(pieces.parasite(j)), expected);
    }
    // The place is not fixed, so the test checks that the piece agrees with the game's own fields
    // and lies within the limits.
    const board::Position food = at(pieces.food());
    EXPECT_EQ(food, (board::Position{game.FoodLeft, game.FoodTop}));
    EXPECT_GE(food.left, 16);
    EXPECT_LE(food.left, 432);
    EXPECT_GE(food.top, 24);
    EXPECT_LE(food.top, 368);
}

INSTANTIATE_TEST_SUITE_P(Options, StartTest,
                         ::testing::Values(StartOptions{false, false, false},
                                           StartOptions{true, true, true},
                                           StartOptions{true, false, true}),
                         [](const auto &testCase) {
                             // GoogleTest needs names that are unique and made of letters and
                             // digits. All options off gives "NoPoison", all on
                             // "PoisonCrashesDisabledParasite".
                             const StartOptions &o = testCase.param;
                             return std::string(o.poison ? "Poison" : "NoPoison") +
                                    (o.crashesDisabled ? "CrashesDisabled" : "") +
                                    (o.parasite ? "Parasite" : "");
                         });

TEST_F(GameTest, TheClockCountsTenthsWithoutDriftingBehindTheTickTones)
{
    form.CheckBox1.setChecked(true); // tick tones block 10 ms at every move
    form.CheckBox4.setChecked(true); // the walls turn the snake, so the game goes on
    start();
    advance(60'000);
    // A minute is 600 tenths. At a move every 500 ms there are about 120 tones of 10 ms; a clock
    // that lost those 1.2 s would show about 588.
    EXPECT_EQ(form.Label6.caption(), "600");
    EXPECT_TRUE(form.isGameInProgress());
}

TEST_F(GameTest, WinAtLengthFortyShowsTheScoreThenMakesOneLastStep)
{
    form.CheckBox1.setChecked(true);
    start();
    // Puts the food far from the row the snake runs along, so that no chance meal changes the
    // length or the tones.
    placeFood({16, 368});
    game.SnakeLength = 40;
    // Five tenths pass by the move at 500 ms: the clock, switched on before it, ticks first.
    form.Label6.setCaption("730");
    messageBox.openFor = toolkit::Milliseconds(1000);
    board::Position headWhileOpen{};
    int foodColorRuns = 0;
    // Takes the place of the food colour's handler and only counts its runs.
    form.Timer5.onTimer = [&] { ++foodColorRuns; };
    messageBox.whileOpen = [&] {
        headWhileOpen = at(pieces.head());
        EXPECT_EQ(form.Label8.caption(), "Vítěz!!!");
        EXPECT_TRUE(form.Button1.isEnabled());
        EXPECT_TRUE(form.GroupBox3.isEnabled());
        EXPECT_FALSE(form.Timer1.isEnabled());
        EXPECT_FALSE(form.Timer2.isEnabled());
        EXPECT_FALSE(form.Timer3.isEnabled());
        EXPECT_TRUE(form.Timer4.isEnabled());
        // Reset as the last step, so that the count compared after the box covers only runs behind
        // it.
        foodColorRuns = 0;
    };

    advance(500);

    ASSERT_EQ(messageBox.shown.size(), 1U);
    // The 730 set above and the five tenths of this game make 735.
    EXPECT_EQ(messageBox.shown[0].first, "Gratuluji, vyhráli jste! Vaše skóre je: 735");
    EXPECT_EQ(messageBox.shown[0].second, MessageIcon::None);
    // The win is announced in the middle of the move: the head is still at its starting place
    // while the box is open and goes on to 400 once it has closed.
    EXPECT_EQ(headWhileOpen, (board::Position{408, 184}));
    EXPECT_GE(foodColorRuns, 9); // timers that are on kept running behind the box
    EXPECT_EQ(at(pieces.head()), (board::Position{400, 184}));
    EXPECT_EQ(form.Label8.font().color, toolkit::clGreen);

    // Tick, 52 rising tones of 50 ms, then 1000 Hz.
    ASSERT_EQ(tone.played.size(), 54U);
    EXPECT_EQ(tone.played[0], (PlayedTone{100, 10}));
    // The rise takes entries 1 to 52, which is 51 steps from 100 to 610 Hz, or 10 Hz a step if
    // they are even.
    EXPECT_EQ(tone.played[1], (PlayedTone{100, 50}));
    EXPECT_EQ(tone.played[52], (PlayedTone{610, 50}));
    EXPECT_EQ(tone.played[53], (PlayedTone{1000, 100}));
}

TEST_F(GameTest, RunningOffTheBoardIsGameOverWithTheFallingTones)
{
    form.CheckBox1.setChecked(true);
    form.CheckBox3.setChecked(true);
    form.CheckBox5.setChecked(true);
    start();
    placeFood({16, 368});
    // One cell from the left edge: the first move takes the head to 0, which is already off the
    // board.
    place(pieces.head(), {8, 184});
    advance(501); // the referee judges the move a millisecond later

    EXPECT_EQ(form.Label8.caption(), "GEJM OUVER");
    EXPECT_EQ(form.Label8.font().color, toolkit::clRed);
    EXPECT_EQ(form.Label8.font().height, 12);
    EXPECT_TRUE(form.Button1.isEnabled());
    EXPECT_TRUE(form.GroupBox3.isEnabled());
    EXPECT_FALSE(form.Timer1.isEnabled());
    EXPECT_FALSE(form.Timer2.isEnabled());
    EXPECT_FALSE(form.Timer3.isEnabled());
    EXPECT_FALSE(form.Timer7.isEnabled());
    EXPECT_TRUE(form.Timer4.isEnabled());
    // Neither ending stops the poison spawner or the parasite.
    EXPECT_TRUE(form.Timer6.isEnabled());
    EXPECT_TRUE(form.Timer8.isEnabled());
    // The tick of the last move comes first, then five tones falling from 1000 to 200 Hz.
    const std::vector<PlayedTone> expected{{100, 10},  {1000, 100}, {800, 100},
                                           {600, 100}, {400, 100},  {200, 100}};
    EXPECT_EQ(tone.played, expected);

    const board::Position crashedAt = at(pieces.head());
    // Time for six more moves at the starting speed; the head must stay where it crashed, as
    // Timer1 is off.
    advance(3000);
    EXPECT_EQ(at(pieces.head()), crashedAt);
    EXPECT_EQ(crashedAt, (board::Position{0, 184}));
}

TEST_F(GameTest, AGameWithoutPoisonAfterOneWithPoisonParksTheOldPieces)
{
    form.CheckBox3.setChecked(true);
    start();
    // Long enough for the second poison piece to leave its reserve, so the next game has something
    // to put back.
    advance(4100);
    EXPECT_NE(at(pieces.poison(2)), board::poisonReserve(2));
    // In the top row and heading up, the snake leaves the board within the next move.
    place(pieces.head(), {8, 16});
    game.Direction = board::direction::up;
    advance(600);
    ASSERT_FALSE(form.isGameInProgress());

    form.CheckBox3.setChecked(false);
    start();
    // More than twice the time the second piece needed above. The crash left the poison spawner
    // on, so pieces would come out here if the new start did not switch it off.
    advance(10'000);
    for (int i = 1; i <= board::poisonCount; ++i) {
        EXPECT_EQ(at(pieces.poison(i)), board::poisonReserve(i));
    }
}

TEST_F(GameTest, HelpButtonShowsTheHelpWindowAndTheGameGoesOn)
{
    start();
    form.Button2.click();
    EXPECT_TRUE(program.Form3.isVisible());
    advance(500);
    // One move to the left from 408, made with the help window open.
    EXPECT_EQ(at(pieces.head()), (board::Position{400, 184}));
}

} // namespace
