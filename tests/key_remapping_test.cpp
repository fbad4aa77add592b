/*
 * Drives the key remapping window from typed texts to working keys. A periodic validator colours
 * the five fields, the save button goes by those colours, and an accepted save puts the keys into
 * the help window's labels, which the game then obeys. So a test sets texts, advances 100 ms for
 * the validator to run, and only then clicks save; the test of stale marks skips that wait on
 * purpose.
 */
#include "game_fixture.h"

namespace {

using toolkit::Color;

class KeyRemappingTest : public GameTest
{
protected:
    TForm4 &remap = program.Form4;
    // In the order up, down, left, right, stop, which setFields, marks and the cases below share.
    // It is built from remap, so it must stay declared after it.
    std::array<toolkit::Edit *, 5> fields{&remap.Edit1, &remap.Edit2, &remap.Edit3, &remap.Edit4,
                                          &remap.Edit5};

    void setFields(const std::array<const char *, 5> &texts)
    {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i]->setText(texts[i]);
        }
    }
    // One letter per field in that order, so a failure shows at once which field differs. A '?' is
    // a field in neither colour, as before the first validator run.
    std::string marks()
    {
        std::string result;
        for (const toolkit::Edit *field : fields) {
            result += field->color() == toolkit::clGreen ? 'G'
                      : field->color() == toolkit::clRed ? 'R'
                                                         : '?';
        }
        return result;
    }
};

TEST_F(KeyRemappingTest, FieldsAreUnmarkedUntilTheFirstValidatorRun)
{
    advance(99);
    EXPECT_EQ(remap.Edit1.color(), toolkit::clWindow);
    advance(1);
    EXPECT_EQ(marks(), "GGGGG");
}

struct MarkCase
{
    std::array<const char *, 5> texts; // up, down, left, right, stop
    const char *marks;
};

// Quotes each text so that an empty field and a single space can be told apart in a failure
// message.
void PrintTo(const MarkCase &c, std::ostream *out)
{
    *out << "\"" << c.texts[0] << "\" \"" << c.texts[1] << "\" \"" << c.texts[2] << "\" \""
         << c.texts[3] << "\" \"" << c.texts[4] << "\" marks " << c.marks;
}

class ValidatorTest : public KeyRemappingTest, public ::testing::WithParamInterface<MarkCase>
{
};

TEST_P(ValidatorTest, MarksEachFieldGreenOnlyWhenOneCharacterUnlikeTheOthers)
{
    // The first wait marks the default keys, so each case starts from all green and a red mark
    // must come from the new texts.
    advance(100);
    setFields(GetParam().texts);
    advance(100);
    EXPECT_EQ(marks(), GetParam().marks);
}

// A duplicate marks every field that shares it: "5" twice gives RRGGG. Case counts, so "a" and "A"
// are different keys. Length is in characters, not bytes: "č" passes though UTF-8 needs two bytes
// for it, while "čč" is too long.
INSTANTIATE_TEST_SUITE_P(Fields, ValidatorTest,
                         ::testing::Values(MarkCase{{"8", "5", "4", "6", "0"}, "GGGGG"},
                                           MarkCase{{"", "5", "4", "6", "0"}, "RGGGG"},
                                           MarkCase{{"ab", "5", "4", "6", "0"}, "RGGGG"},
                                           MarkCase{{"5", "5", "4", "6", "0"}, "RRGGG"},
                                           MarkCase{{"8", "x", "x", "x", "0"}, "GRRRG"},
                                           MarkCase{{"a", "A", "4", "6", "0"}, "GGGGG"},
                                           MarkCase{{"č", "ř", "ž", " ", "."}, "GGGGG"},
                                           MarkCase{{"čč", "", "", "6", "0"}, "RRRGG"}),
                         [](const auto &testCase) {
                             // Named by index because test names allow only letters and digits,
                             // which the texts would break.
                             return "Case" + std::to_string(testCase.index);
                         });

TEST_F(KeyRemappingTest, ARefusedSaveChangesNothingAndACorrectedOneSavesAll)
{
    remap.show();
    setFields({"w", "", "a", "d", "q"});
    advance(100);
    remap.Button1.click();
    ASSERT_EQ(messageBox.shown.size(), 1U);
    EXPECT_EQ(messageBox.shown[0].first, "Chybné zadání kláves!!!");
    EXPECT_EQ(messageBox.shown[0].second, toolkit::MessageIcon::None);
    EXPECT_TRUE(remap.isVisible());
    // One empty field refuses all five: even the valid "w" has not reached the bindings, though it
    // stays in its field for correction.
    EXPECT_EQ(program.Form3.Label3.caption(), "8");
    EXPECT_EQ(remap.Edit1.text(), "w");

    remap.Edit2.setText("s");
    advance(100);
    remap.Button1.click();
    EXPECT_FALSE(remap.isVisible());
    EXPECT_EQ(program.Form3.Label3.caption(), "w");
    EXPECT_EQ(program.Form3.Label5.caption(), "s");
    EXPECT_EQ(program.Form3.Label7.caption(), "a");
    EXPECT_EQ(program.Form3.Label9.caption(), "d");
    EXPECT_EQ(program.Form3.Label14.caption(), "q");

    start();
    // The old key no longer turns the snake, which still moves left as at the start.
    type("8");
    EXPECT_EQ(game.Direction, "doleva");
    type("w");
    EXPECT_EQ(game.Direction, "nahoru");
}

TEST_F(KeyRemappingTest, TheSaveTrustsTheLastMarksNotTheTexts)
{
    // Needed for the save to pass: it turns the fields green, and that mark outlasts the change of
    // text below because no time passes before the click.
    advance(100);
    remap.Edit1.setText(""); // not yet validated: still green
    remap.Button1.click();
    EXPECT_TRUE(messageBox.shown.empty());
    EXPECT_EQ(program.Form3.Label3.caption(), "");
}

TEST_F(KeyRemappingTest, ExchangingLeftAndRightSwapsTheTurns)
{
    // Both texts change before the validator's next run, so it never sees the moment when two
    // fields hold "6".
    remap.Edit3.setText("6");
    remap.Edit4.setText("4");
    advance(100);
    remap.Button1.click();
    EXPECT_EQ(program.Form3.Label9.caption(), "4"); // beside "Doprava:"
    EXPECT_EQ(program.Form3.Label7.caption(), "6"); // beside "Doleva:"
    start();
    type("8");
    type("6");
    EXPECT_EQ(game.Direction, "doleva");
    // Down comes first because the snake is moving left, and a turn straight back to the right
    // would be ignored.
    type("5");
    type("4");
    EXPECT_EQ(game.Direction, "doprava");
}

TEST_F(KeyRemappingTest, TheValidatorRunsBehindTheRefusalBox)
{
    advance(100);
    remap.Edit5.setText("");
    advance(100);
    messageBox.openFor = toolkit::Milliseconds(300);
    // Runs once the box has opened; the 300 ms that follow give the validator time to see the
    // restored key. Nothing advances the clock after the click returns, so the green mark can only
    // come from a run made while the box was open.
    messageBox.whileOpen = [&] { remap.Edit5.setText("0"); };
    remap.Button1.click();
    EXPECT_EQ(marks(), "GGGGG");
}

} // namespace
