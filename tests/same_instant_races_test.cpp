// Two runs due at the same instant come in the order the platform chooses, and where
// the rules leave that open, both outcomes are possible. Each race is played here both
// ways through the scheduler's tie order, and once as the scheduler orders it by
// itself, and every outcome is checked against the order the runs took.
#include "game_fixture.h"

#include <optional>

namespace {

enum class Order : std::uint8_t
{
    AsScheduled,
    FirstBeforeSecond,
    SecondBeforeFirst,
};

std::string nameOf(Order order)
{
    switch (order) {
    case Order::AsScheduled:
        return "AsScheduled";
    case Order::FirstBeforeSecond:
        return "FirstBeforeSecond";
    case Order::SecondBeforeFirst:
        return "SecondBeforeFirst";
    }
    return {};
}

void PrintTo(Order order, std::ostream *out)
{
    *out << nameOf(order);
}

// Which of two timers ran first once watching.
class FirstToRun
{
public:
    FirstToRun(toolkit::Timer &first, toolkit::Timer &second) : first_(first), second_(second)
    {
        for (toolkit::Timer *timer : {&first, &second}) {
            timer->onTimer = [this, timer, handler = timer->onTimer] {
                if (watching_ && !winner_) {
                    winner_ = timer;
                }
                handler();
            };
        }
    }

    void watch() { watching_ = true; }
    // Watches from the end of the next run of `timer`.
    void watchAfter(toolkit::Timer &timer)
    {
        timer.onTimer = [this, handler = timer.onTimer] {
            handler();
            watch();
        };
    }
    bool firstWon() const { return winner_ == &first_; }
    bool anyRan() const { return winner_.has_value(); }

    // Sets the scheduler's choice for the two: the one chosen runs first, or, with
    // `after`, first of the two after a run of `after` due with theirs; every other
    // timer due with them runs after all three.
    void choose(toolkit::testing::TestScheduler &scheduler, Order order,
                const toolkit::Timer *after = nullptr) const
    {
        if (order == Order::AsScheduled) {
            return;
        }
        const bool firstFirst = order == Order::FirstBeforeSecond;
        const toolkit::Timer &winner = firstFirst ? first_ : second_;
        const toolkit::Timer &loser = firstFirst ? second_ : first_;
        if (after != nullptr) {
            scheduler.setTieRank(*after, -3);
        }
        scheduler.setTieRank(winner, -2);
        scheduler.setTieRank(loser, -1);
    }

private:
    toolkit::Timer &first_;
    toolkit::Timer &second_;
    bool watching_ = false;
    std::optional<toolkit::Timer *> winner_;
};

// With tail biting and the wall guard on, the head steps down onto a segment parked
// below the bottom edge. The referee's and the guard's next runs after the move are
// due together; if the referee runs first it bites, and if the guard does, it puts the
// head back first. Each lead-up sets the three timers' countdowns in another order.
struct LeadUp
{
    const char *name;
    void (*play)(GameHarness &); // from START up to the race's move
    // The loop wakes 25 ms after the move was due, past the scheduler's 20 ms: the
    // move and the runs owed behind it come at once, late.
    bool loopStallsOverTheMove = false;
};

void PrintTo(const LeadUp &leadUp, std::ostream *out)
{
    *out << leadUp.name;
}

class BottomEdgeRace : public GameTest,
                       public ::testing::WithParamInterface<std::tuple<LeadUp, Order>>
{
};

TEST_P(BottomEdgeRace, TheRefereeBitesWhenItRunsBeforeTheGuard)
{
    const auto &[leadUp, order] = GetParam();
    FirstToRun race(form.Timer2, form.Timer7); // the referee, the wall guard
    race.choose(scheduler, order, &form.Timer1);
    form.CheckBox2.setChecked(true);
    form.CheckBox4.setChecked(true);
    leadUp.play(*this);
    const int length = game.SnakeLength;
    place(pieces.head(), {40, 376});
    game.Direction = board::direction::down;
    ASSERT_EQ(board::segmentReserve(9), (board::Position{40, 384}));
    race.watchAfter(form.Timer1);
    const toolkit::Duration move = toolkit::testing::TestScheduler::dueTime(form.Timer1);
    toolkit::Duration movedAt{0};
    if (leadUp.loopStallsOverTheMove) {
        scheduler.runUntil(move - toolkit::Milliseconds(1));
        form.Timer1.onTimer = [this, &movedAt, run = form.Timer1.onTimer] {
            movedAt = scheduler.now();
            run();
        };
        clock.sleepUntil(move + toolkit::Milliseconds(25));
        scheduler.runDue();
        EXPECT_GT(movedAt, move) << "the move was made late";
    }
    scheduler.runUntil(move + toolkit::Milliseconds(30));

    ASSERT_TRUE(race.anyRan());
    if (order != Order::AsScheduled) {
        EXPECT_EQ(race.firstWon(), order == Order::FirstBeforeSecond);
    }
    EXPECT_EQ(at(pieces.head()), (board::Position{40, 376})); // put back either way
    EXPECT_EQ(game.SnakeLength, race.firstWon() ? 8 : length);
    EXPECT_TRUE(form.isGameInProgress());
}

void clickOnStart(GameHarness &h)
{
    h.start();
}

// The key handler sets 100 ms, then START sets 500 ms again.
void spaceOnStart(GameHarness &h)
{
    h.type(" ");
    h.start();
}

void spaceDuringTheGame(GameHarness &h)
{
    h.start();
    h.advance(200);
    h.type(" ");
}

void stopKey(GameHarness &h)
{
    h.start();
    h.advance(200);
    h.type("0");
}

void oneMeal(GameHarness &h)
{
    h.start();
    h.placeFood({400, 184});
    h.advance(500);
    ASSERT_EQ(h.game.SnakeLength, 4);
}

void stopKeyThenOneMeal(GameHarness &h)
{
    h.start();
    h.placeFood({400, 184});
    h.advance(200);
    h.type("0");
    h.advance(500);
    ASSERT_EQ(h.game.SnakeLength, 4);
}

const LeadUp leadUps[] = {
    {"ClickOnStart", clickOnStart},
    {"SpaceOnStart", spaceOnStart},
    {"SpaceDuringTheGame", spaceDuringTheGame},
    {"StopKey", stopKey},
    {"OneMeal", oneMeal},
    {"StopKeyThenOneMeal", stopKeyThenOneMeal},
    {"LoopStalls25MsOverTheMove", clickOnStart, true},
};

INSTANTIATE_TEST_SUITE_P(Starts, BottomEdgeRace,
                         ::testing::Combine(::testing::ValuesIn(leadUps),
                                            ::testing::Values(Order::AsScheduled,
                                                              Order::FirstBeforeSecond,
                                                              Order::SecondBeforeFirst)),
                         [](const auto &testCase) {
                             return std::string(std::get<0>(testCase.param).name) +
                                    "_RefereeGuard" + nameOf(std::get<1>(testCase.param));
                         });

// The snake's head and the parasite's each a step from the food, the movement task and
// the parasite task due together: whichever runs first takes the food, and the other
// finds it gone.
class FoodRace : public GameTest, public ::testing::WithParamInterface<Order>
{
};

TEST_P(FoodRace, TheFirstToRunTakesTheFood)
{
    FirstToRun race(form.Timer1, form.Timer8); // the snake, the parasite
    race.choose(scheduler, GetParam());
    form.CheckBox4.setChecked(true);
    form.CheckBox5.setChecked(true);
    start();
    const toolkit::Duration move = toolkit::testing::TestScheduler::dueTime(form.Timer1);
    ASSERT_EQ((move - toolkit::testing::TestScheduler::dueTime(form.Timer8)) %
                  toolkit::Milliseconds(form.Timer8.interval()),
              toolkit::Duration(0));
    scheduler.runUntil(move - toolkit::Milliseconds(1));
    placeFood({200, 200});
    place(pieces.head(), {208, 200});
    game.Direction = board::direction::left;
    place(pieces.parasite(1), {200, 208}); // below: it steps up
    race.watch();
    scheduler.runUntil(move + toolkit::Milliseconds(2));

    ASSERT_TRUE(race.anyRan());
    if (GetParam() != Order::AsScheduled) {
        EXPECT_EQ(race.firstWon(), GetParam() == Order::FirstBeforeSecond);
    }
    const bool snakeAte = race.firstWon();
    EXPECT_EQ(game.SnakeLength, snakeAte ? 4 : 3);
    EXPECT_EQ(form.Timer8.interval(), snakeAte ? 100U : 98U);
    EXPECT_NE(at(pieces.food()), (board::Position{200, 200}));
    EXPECT_EQ(at(pieces.food()), (board::Position{game.FoodLeft, game.FoodTop}));
}

INSTANTIATE_TEST_SUITE_P(Orders, FoodRace,
                         ::testing::Values(Order::AsScheduled, Order::FirstBeforeSecond,
                                           Order::SecondBeforeFirst),
                         [](const auto &testCase) {
                             return "SnakeParasite" + nameOf(testCase.param);
                         });

} // namespace
