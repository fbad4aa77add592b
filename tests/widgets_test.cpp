/*
 * Exercises the toolkit's widgets and its character counting. Each widget test builds a fresh
 * Panel, drives it through setters and clicks, and then checks either widget state or the list of
 * changes that a CountingObserver gathered from the window. That list keeps the order of the
 * notifications, so a test can compare their kinds as well as their number.
 */
#include "toolkit/text.h"
#include "toolkit/widgets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using toolkit::Change;

class CountingObserver final : public toolkit::WidgetObserver
{
public:
    // Keeps the kind of change and drops the widget, so tests tell sources apart only by the order
    // of their own calls.
    void widgetChanged(toolkit::Widget &, Change change) override { changes.push_back(change); }
    std::vector<Change> changes;
};

struct Panel
{
    // Declared first because members are built in order: the window takes the revision, and the
    // controls take the window or the group as parent.
    toolkit::ModelRevision revision;
    toolkit::Window window{revision, "Form", "Okno", {0, 0, 100, 100}, toolkit::FrameStyle::Fixed,
                           false};
    toolkit::GroupBox group{window, "Group", {0, 0, 50, 50}, "Skupina"};
    // Starts checked, which the tests of exclusion and of the disabled group rely on.
    toolkit::RadioButton a{group, "A", {}, "a", true};
    toolkit::RadioButton b{group, "B", {}, "b"};
    toolkit::CheckBox check{group, "Check", {}, "c"};
    toolkit::Button button{window, "Button", {}, "OK"};
    toolkit::Shape shape{window, "Shape", 8, 16, toolkit::ShapeKind::Square, toolkit::clRed};
    toolkit::Label label{window, "Label", {}, "0"};
};

TEST(Widgets, AnUnchangedWriteNotifiesNothingAndARealChangeOnce)
{
    Panel panel;
    CountingObserver observer;
    panel.window.setObserver(&observer);

    // These writes repeat what Panel passed in; black and -11 are not passed there, so they must
    // match the label's own defaults.
    panel.shape.setLeft(8);
    panel.shape.setTop(16);
    panel.shape.setFillColor(toolkit::clRed);
    panel.label.setCaption("0");
    panel.label.setFontColor(toolkit::clBlack);
    panel.label.setFontHeight(-11);
    panel.window.hide();
    EXPECT_TRUE(observer.changes.empty());

    panel.shape.setLeft(16);
    panel.shape.setFillColor(toolkit::clLime);
    panel.label.setCaption("1");
    panel.window.show();
    EXPECT_EQ(observer.changes, (std::vector<Change>{Change::Geometry, Change::Color,
                                                     Change::Caption, Change::Visible}));

    // Shown again: the observer hears of it, though nothing changed.
    const auto revision = panel.revision.current();
    // The two calls together add one entry to the four above, and the revision stays as it was.
    panel.window.setVisible(true);
    panel.window.show();
    EXPECT_EQ(observer.changes.back(), Change::ShownAgain);
    EXPECT_EQ(observer.changes.size(), 5U);
    EXPECT_EQ(panel.revision.current(), revision);
}

TEST(Widgets, AWindowHasOneObserverAndASecondIsRefused)
{
    Panel panel;
    CountingObserver first;
    CountingObserver second;
    panel.window.setObserver(&first);
    EXPECT_THROW(panel.window.setObserver(&second), std::logic_error);
    // The refused call must leave the first observer attached, so this change reaches it alone.
    panel.label.setCaption("1");
    EXPECT_EQ(first.changes.size(), 1U);
    EXPECT_TRUE(second.changes.empty());

    panel.window.setObserver(nullptr); // handed over explicitly
    panel.window.setObserver(&second);
    panel.shape.setTop(24);
    EXPECT_EQ(second.changes, (std::vector<Change>{Change::Geometry}));
}

TEST(Widgets, RadioButtonsExcludeEachOtherWithinTheirParent)
{
    Panel panel;
    panel.b.click();
    EXPECT_FALSE(panel.a.isChecked());
    EXPECT_TRUE(panel.b.isChecked());
    // Setting the state from code must clear the sibling just as a click does.
    panel.a.setChecked(true);
    EXPECT_TRUE(panel.a.isChecked());
    EXPECT_FALSE(panel.b.isChecked());
}

TEST(Widgets, ADisabledParentFreezesItsControls)
{
    Panel panel;
    int clicks = 0;
    panel.button.onClick = [&] { ++clicks; };
    panel.group.setEnabled(false);
    // Neither control is disabled itself; only their parent group is.
    panel.check.click();
    panel.b.click();
    EXPECT_FALSE(panel.check.isChecked());
    EXPECT_TRUE(panel.a.isChecked());

    // The button's parent is the window, so the disabled group does not cover it and it needs its
    // own switch.
    panel.button.setEnabled(false);
    panel.button.click();
    EXPECT_EQ(clicks, 0);
    panel.button.setEnabled(true);
    panel.button.click();
    EXPECT_EQ(clicks, 1);
}

TEST(Widgets, FindsWidgetsByTheirFormNames)
{
    Panel panel;
    EXPECT_EQ(panel.window.find("Check"), &panel.check);
    EXPECT_EQ(panel.window.find("Nothing"), nullptr);
}

TEST(Text, CountsCharactersNotBytes)
{
    EXPECT_EQ(toolkit::characterCount(""), 0U);
    EXPECT_EQ(toolkit::characterCount("a"), 1U);
    // In UTF-8 this letter takes two bytes, the Chinese character below three and the emoji four,
    // yet each counts as one.
    EXPECT_EQ(toolkit::characterCount("č"), 1U);
    EXPECT_EQ(toolkit::characterCount("ř"), 1U);
    EXPECT_EQ(toolkit::characterCount("漢"), 1U);
    EXPECT_EQ(toolkit::characterCount("🐍"), 1U);
    EXPECT_EQ(toolkit::characterCount("ab"), 2U);
}

} // namespace
