// Hours of play on the virtual clock with random input of every kind, checking after
// every step what must always hold. KOLOVRAT_SOAK_HOURS sets the game time (default 10).
#include "game_fixture.h"

#include <charconv>
#include <cstdlib>
#include <random>

namespace {

// Counts the widget itself and everything below it, so a window with two childless children gives
// 3.
int countWidgets(const toolkit::Widget &widget)
{
    int count = 1;
    for (const toolkit::Widget *child : widget.children()) {
        count += countWidgets(*child);
    }
    return count;
}

// The cast holds only if the topmost parent is a Window, as it is for the controls collected from
// the four windows.
const toolkit::Window &windowOf(const toolkit::Widget &widget)
{
    const toolkit::Widget *top = &widget;
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    return static_cast<const toolkit::Window &>(*top);
}

// The whole text must be one decimal integer that fits 64 bits. Empty text, spaces, a leading plus
// or trailing characters fail; a leading minus passes.
bool parsesAsNumber(const std::string &text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Plays one program through a harness, one random action per step. All choices come from the one
// generator, so with the same seed and library a run repeats itself, and a failure can be reached
// again by its step number.
class Soak
{
public:
    // The control pointers and the widget count are taken once, for the whole run. The pointers
    // stay good because widgets are neither created nor destroyed, which checkInvariants()
    // confirms through the count.
    explicit Soak(std::uint64_t seed) : random_(seed)
    {
        for (toolkit::Window *window : windows()) {
            collectControls(*window);
            widgetCount_ += countWidgets(*window);
        }
    }

    void step()
    {
        // Button1 is disabled exactly while a game is on, so its state before and after the action
        // shows whether one began. A step that begins in a game counts wholly as playing time,
        // even if the game ends within it; the step that starts a game adds to the games but not
        // to the time.
        const bool wasPlaying = !h_.form.Button1.isEnabled();
        const std::int64_t before = h_.nowMs();
        act();
        if (wasPlaying) {
            playingMs_ += h_.nowMs() - before;
        } else if (!h_.form.Button1.isEnabled()) {
            ++games_;
        }
        checkInvariants();
    }

    double gameHours() const { return static_cast<double>(h_.nowMs()) / 3.6e6; }
    double playingHours() const { return static_cast<double>(playingMs_) / 3.6e6; }
    int games() const { return games_; }

private:
    // The limits are running totals out of 100, so each branch's share is the gap to the limit
    // before it: 40 % waiting, 15 % single keys, 5 % held keys and so on. A pick of 57, for
    // example, holds a key down. To change one share, shift all the limits after it.
    void act()
    {
        const int action = pick(100);
        if (action < 40) {
            h_.advance(pick(700));
        } else if (action < 55) {
            type(randomCharacter());
        } else if (action < 60) {
            autoRepeat();
        } else if (action < 80) {
            clickSomething();
        } else if (action < 87) {
            h_.start();
        } else if (action < 93) {
            editAField();
        } else if (action < 94) {
            // Gives positions from -1 to 6, so a negative one is tried as well.
            h_.program.Form2.TrackBar1.setPosition(pick(8) - 1);
        } else if (action < 98) {
            feed();
        } else {
            // Stays in force for every later box until this branch is picked again.
            h_.messageBox.openFor = toolkit::Milliseconds(pick(800));
        }
    }

    std::vector<toolkit::Window *> windows()
    {
        return {&h_.program.Form1, &h_.program.Form2, &h_.program.Form3, &h_.program.Form4};
    }

    void collectControls(toolkit::Widget &widget)
    {
        const toolkit::WidgetKind kind = widget.kind();
        // Only kinds that clickSomething() can cast may be collected; a new kind needs a case
        // there too.
        if (kind == toolkit::WidgetKind::Button || kind == toolkit::WidgetKind::CheckBox ||
            kind == toolkit::WidgetKind::RadioButton) {
            controls_.push_back(&widget);
        }
        for (toolkit::Widget *child : widget.children()) {
            collectControls(*child);
        }
    }

    // Gives 0 to below - 1, as the distribution includes both ends; below must be at least 1.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    std::string randomCharacter()
    {
        // Each entry is typed as one character, though many take several bytes in UTF-8. An entry
        // listed twice, such as the space, comes up twice as often.
        static const std::vector<std::string> pool{
            "8", "5", "4",  "6",  "0",  " ",    " ",    "w",    "a", "s",  "d", "q", "W", "A",
            "1", "9", "\r", "\b", "\t", "\x1b", "\x7f", "\x01", "~", "\"", "ě", "š", "č", "ř",
            "ž", "ý", "á",  "í",  "é",  "ů",    "Č",    "Ř",    "Ж", "漢", "ع", "🐍", "é"};
        return pool[static_cast<std::size_t>(pick(static_cast<int>(pool.size())))];
    }

    void type(const std::string &character) { h_.type(character); }

    // A key held down: a delay, then a repeat every 33 ms.
    void autoRepeat()
    {
        // Half the time this holds the fifth key in force, read from the help window so that it
        // follows any remapping.
        const std::string character =
            pick(2) == 0 ? h_.program.Form3.Label14.caption() : randomCharacter();
        type(character);
        h_.advance(250);
        // Up to 39 repeats, so the longest hold takes 250 + 39 * 33 = 1537 ms.
        for (int repeat = pick(40); repeat > 0; --repeat) {
            type(character);
            h_.advance(33);
        }
    }

    void clickSomething()
    {
        toolkit::Widget *control =
            controls_[static_cast<std::size_t>(pick(static_cast<int>(controls_.size())))];
        if (!windowOf(*control).isVisible()) {
            return; // the player cannot click a hidden window
        }
        switch (control->kind()) {
        case toolkit::WidgetKind::Button:
            static_cast<toolkit::Button *>(control)->click();
            break;
        case toolkit::WidgetKind::CheckBox:
            static_cast<toolkit::CheckBox *>(control)->click();
            break;
        // Only radio buttons get here, because collectControls() keeps no other kinds.
        default:
            static_cast<toolkit::RadioButton *>(control)->click();
            break;
        }
    }

    // Good play: food two cells ahead of the head, so games also end in wins.
    void feed() { h_.placeFood(board::stepsFrom(h_.at(h_.pieces.head()), h_.game.Direction, 2)); }

    void editAField()
    {
        TForm4 &remap = h_.program.Form4;
        // Writing to the fields of a hidden window would itself break the rule, checked below,
        // that they match the help window.
        if (!remap.isVisible()) {
            return;
        }
        toolkit::Edit *fields[] = {&remap.Edit1, &remap.Edit2, &remap.Edit3, &remap.Edit4,
                                   &remap.Edit5};
        std::string text;
        // Gives 0 to 3 characters, so empty and overlong entries come up beside single keys.
        for (int length = pick(4); length > 0; --length) {
            text += randomCharacter();
        }
        fields[pick(5)]->setText(text);
    }

    // A failed ASSERT returns from this function only; the test's loop has to ask for the failure
    // to stop the run.
    void checkInvariants()
    {
        TForm1 &form = h_.form;
        const bool playing = !form.Button1.isEnabled();
        ASSERT_EQ(form.Timer4.isEnabled(), !playing) << "the settings poller runs between games";
        ASSERT_EQ(form.GroupBox3.isEnabled(), !playing) << "the panel is frozen during a game";
        // Holds one way only: a running clock means a game is on, but a game without the clock
        // would pass here.
        ASSERT_TRUE(!form.Timer3.isEnabled() || playing) << "the clock runs only in a game";
        ASSERT_LE(h_.game.PoisonSlot.get(), 10);
        // Checks alignment to the 8-pixel grid, not the place on the board: a piece just off the
        // edge, at -8, passes.
        auto onGrid = [](const toolkit::Widget &piece) {
            return piece.left() % 8 == 0 && piece.top() % 8 == 0;
        };
        for (int k = 1; k <= 40; ++k) {
            ASSERT_TRUE(onGrid(h_.pieces.segment(k))) << "segment " << k;
        }
        for (int i = 1; i <= 10; ++i) {
            ASSERT_TRUE(onGrid(h_.pieces.poison(i))) << "poison " << i;
        }
        for (int j = 1; j <= 4; ++j) {
            ASSERT_TRUE(onGrid(h_.pieces.parasite(j))) << "parasite " << j;
        }
        ASSERT_TRUE(onGrid(h_.pieces.food()));
        ASSERT_TRUE(parsesAsNumber(form.Label6.caption()));
        ASSERT_TRUE(parsesAsNumber(form.Label2.caption()));

        // A hidden remapping window holds the keys in force, which the help window shows.
        const TForm4 &remap = h_.program.Form4;
        const TForm3 &help = h_.program.Form3;
        // While the window is open its fields may hold edits not yet taken over, so they are
        // compared only when it is hidden.
        if (!remap.isVisible()) {
            ASSERT_EQ(remap.Edit1.text(), help.Label3.caption());
            ASSERT_EQ(remap.Edit2.text(), help.Label5.caption());
            ASSERT_EQ(remap.Edit3.text(), help.Label7.caption());
            ASSERT_EQ(remap.Edit4.text(), help.Label9.caption());
            ASSERT_EQ(remap.Edit5.text(), help.Label14.caption());
        }
        int widgets = 0;
        for (toolkit::Window *window : windows()) {
            widgets += countWidgets(*window);
        }
        ASSERT_EQ(widgets, widgetCount_) << "nothing is created or destroyed";
    }

    GameHarness h_;
    std::mt19937_64 random_;
    std::vector<toolkit::Widget *> controls_;
    int widgetCount_ = 0;
    int games_ = 0;
    std::int64_t playingMs_ = 0;
};

TEST(Soak, HoursOfRandomPlayKeepEveryInvariant)
{
    const char *hoursSetting = std::getenv("KOLOVRAT_SOAK_HOURS");
    // Text that is no number gives 0, and the loop then makes no step at all.
    const double hours = hoursSetting != nullptr ? std::atof(hoursSetting) : 10.0;
    Soak soak(20261216);
    std::uint64_t steps = 0;
    // A step may take no time, for instance a click; the run ends because the waiting steps keep
    // moving the clock on.
    while (soak.gameHours() < hours) {
        soak.step();
        ++steps;
        if (::testing::Test::HasFatalFailure()) {
            FAIL() << "after " << steps << " steps, " << soak.gameHours() << " game hours";
        }
    }
    RecordProperty("steps", std::to_string(steps));
    RecordProperty("games", std::to_string(soak.games()));
    std::printf("soak: %.2f game hours (%.2f of them playing), %llu steps, %d games, no "
                "invariant broken\n",
                soak.gameHours(), soak.playingHours(), static_cast<unsigned long long>(steps),
                soak.games());
}

} // namespace
