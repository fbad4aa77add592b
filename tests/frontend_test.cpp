// The real windows show what the model holds, and the player's input reaches it.
#include "accessibility/accessibility.h"
#include "event_loop/scheduler_driver.h"
#include "fonts/text_fitting.h"
#include "game_fixture.h"
#include "message_box/qt_message_box.h"
#include "mirrors/drawn_frame.h"
#include "mirrors/frontend.h"
#include "painting/group_box_widget.h"
#include "painting/piece_layer.h"
#include "painting/qt_conversions.h"
#include "painting/repaint_batch.h"
#include "startup/painter_threads.h"
#include "toolkit/testing/test_scheduler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// Rectangles and regions in a failing test's message, instead of their bytes.
void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ") " << rect.width() << " x " << rect.height();
}

void PrintTo(const QRegion &region, std::ostream *out)
{
    *out << "{";
    for (const QRect &rect : region) {
        *out << " ";
        PrintTo(rect, out);
    }
    *out << " }";
}

namespace {

// Makes a shown window the active one, as a click on it would.
void activate(QWidget &window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

class FrontendTest : public GameTest
{
protected:
    void SetUp() override
    {
        frontend = std::make_unique<mirrors::Frontend>(program, repaints);
        main().show();
        activate(main());
        widget(form.Button1)->setFocus();
        QApplication::processEvents();
    }

    mirrors::WindowMirror &main() { return frontend->mainWindow(); }
    QWidget *widget(const toolkit::Widget &model) { return main().qtWidget(model); }

    // The color on screen at a point of a piece, in board panel coordinates.
    QColor boardPixel(board::Position position, int dx, int dy)
    {
        const QImage screen = main().grab().toImage();
        const QPoint point =
            widget(form.GroupBox1)->mapTo(&main(), QPoint(position.left + dx, position.top + dy));
        return screen.pixelColor(point);
    }

    // Gathers the pieces' repaints between open() and close(), as a timer run does.
    painting::RepaintBatch repaints;
    std::unique_ptr<mirrors::Frontend> frontend;
};

TEST_F(FrontendTest, PiecesAreDrawnAtTheirCellsWithOutlineAndFill)
{
    start();
    placeFood({16, 368});
    advance(1000);
    const board::Position head = at(pieces.head());
    ASSERT_EQ(head, (board::Position{392, 184}));
    EXPECT_EQ(boardPixel(head, 4, 4), QColor(128, 0, 0));
    EXPECT_EQ(boardPixel(head, 0, 0), QColor(0, 0, 0));
    EXPECT_EQ(boardPixel(head, 8, 8), QColor(0, 0, 0));
    EXPECT_EQ(boardPixel(at(pieces.segment(3)), 4, 4), QColor(255, 0, 0));
    EXPECT_EQ(boardPixel(board::poisonReserve(5), 4, 4), QColor(0, 255, 0));
    const QColor food = boardPixel({16, 368}, 4, 4);
    const toolkit::Color model = pieces.food().fillColor();
    EXPECT_EQ(food, QColor(model.red, model.green, model.blue));
}

TEST_F(FrontendTest, AMovedPieceRepaintsTheCellItLeftOnScreen)
{
    // What the window system holds after the repaints, not a fresh rendering.
    auto onScreen = [&](board::Position position) {
        QApplication::processEvents();
        const QImage screen =
            QGuiApplication::primaryScreen()->grabWindow(main().winId()).toImage();
        const QPoint point =
            widget(form.GroupBox1)->mapTo(&main(), QPoint(position.left + 4, position.top + 4));
        return screen.pixelColor(point);
    };
    const board::Position from{16, 368};
    const board::Position to{24, 368};
    pieces.food().setFillColor(toolkit::clRed);
    board::moveTo(pieces.food(), from);
    const QColor below = onScreen(to);
    EXPECT_EQ(onScreen(from), QColor(255, 0, 0));

    board::moveTo(pieces.food(), to);
    EXPECT_EQ(onScreen(to), QColor(255, 0, 0));
    EXPECT_EQ(onScreen(from), below);
    pieces.food().setFillColor(toolkit::clBlue);
    EXPECT_EQ(onScreen(to), QColor(0, 0, 255));
}

// Counts the paints of a widget and what they covered.
class PaintCount : public QObject
{
public:
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

TEST_F(FrontendTest, ASnakesStepRepaintsTheCellsAtItsEndsAndNotItsBody)
{
    start();
    placeFood({16, 368});
    game.SnakeLength = 20;
    const int interval = static_cast<int>(form.Timer1.interval());
    advance(24 * interval); // every segment in line behind the head, going left
    QWidget *layer = widget(pieces.head());
    PaintCount recorder;
    layer->installEventFilter(&recorder);
    QApplication::processEvents();
    recorder.painted = QRegion();
    const board::Position tail = at(pieces.segment(21));

    repaints.open();
    advance(interval);
    repaints.close();
    const auto cell = [](board::Position position) {
        return QRect(position.left, position.top, toolkit::Shape::size, toolkit::Shape::size);
    };
    EXPECT_TRUE(recorder.painted.contains(cell(at(pieces.head()))));
    EXPECT_TRUE(recorder.painted.contains(cell(at(pieces.segment(2))))) << "head's color left it";
    EXPECT_TRUE(recorder.painted.contains(cell(tail)));
    // Each of these cells has the same look as before: another segment of the same
    // color took it, between neighbours of the same drawing order.
    for (int k = 5; k <= 12; ++k) {
        EXPECT_FALSE(recorder.painted.intersects(cell(at(pieces.segment(k))))) << "segment " << k;
    }
    layer->removeEventFilter(&recorder);
}

TEST_F(FrontendTest, WhatAGameLeavesOnScreenIsWhatAFreshPaintDraws)
{
    for (toolkit::CheckBox *option :
         {&form.CheckBox2, &form.CheckBox3, &form.CheckBox4, &form.CheckBox5}) {
        option->click();
    }
    start();
    QWidget *board = widget(form.GroupBox1);
    const QRect boardOnWindow(board->mapTo(&main(), QPoint(0, 0)), board->size());
    // The game's own keys, as the key remapping window holds them: up, left, down, right.
    const std::string turns[] = {program.Form4.Edit1.text(), program.Form4.Edit3.text(),
                                 program.Form4.Edit2.text(), program.Form4.Edit4.text()};
    int compared = 0;
    std::set<std::pair<int, int>> headings; // each key steered the snake
    for (int ms = 1; ms <= 30'000; ++ms) {
        // One run of the due timers a millisecond, gathered and painted as its end.
        const board::Position before = at(pieces.head());
        repaints.open();
        advance(1);
        repaints.close();
        const board::Position after = at(pieces.head());
        if (std::abs(after.left - before.left) + std::abs(after.top - before.top) ==
            board::cellStep) {
            headings.emplace(after.left - before.left, after.top - before.top);
        }
        if (ms % 700 == 0) {
            type(turns[(ms / 700) % 4]);
        }
        if (!form.isGameInProgress()) {
            start();
        }
        if (ms % 250 != 0) {
            continue;
        }
        QApplication::processEvents();
        const QImage held = QGuiApplication::primaryScreen()
                                ->grabWindow(main().winId())
                                .toImage()
                                .copy(boardOnWindow)
                                .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(held, fresh) << "after " << ms << " ms";
        ++compared;
    }
    EXPECT_EQ(compared, 120);
    EXPECT_EQ(headings.size(), 4U) << "a turn key did not steer";
}

TEST_F(FrontendTest, AClickOnStartStartsAGameAndKeepsTheFocusOffOtherButtons)
{
    QTest::mouseClick(widget(form.Button1), Qt::LeftButton);
    EXPECT_TRUE(form.isGameInProgress());
    EXPECT_FALSE(widget(form.Button1)->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), widget(form.Button2));

    // Space during the game reaches the keyboard handler and presses nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(form.Timer1.interval(), 100U);
    EXPECT_FALSE(program.Form3.isVisible());
}

TEST_F(FrontendTest, TypedCharactersReachTheKeyboardHandler)
{
    start();
    QTest::keyClicks(QApplication::focusWidget(), "8");
    EXPECT_EQ(game.Direction, "nahoru");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(game.Direction, "doleva");

    program.Form3.setBindings("8", "ř", "4", "6", "0");
    QKeyEvent czech(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ř"));
    QApplication::sendEvent(QApplication::focusWidget(), &czech);
    EXPECT_EQ(game.Direction, "dolu");
}

TEST_F(FrontendTest, SpaceOnStartBetweenGamesSpeedsUpThenPressesIt)
{
    QTest::keyClick(widget(form.Button1), Qt::Key_Space);
    EXPECT_TRUE(form.isGameInProgress());
    EXPECT_EQ(form.Timer1.interval(), 500U);
}

TEST_F(FrontendTest, EnterOnStartPressesIt)
{
    QTest::keyClick(widget(form.Button1), Qt::Key_Return);
    EXPECT_TRUE(form.isGameInProgress());
}

TEST_F(FrontendTest, EnterPressesTheFocusedButtonOfEveryWindow)
{
    // Nápověda in the main window, then Změnit and Zavřít in the help window.
    QWidget *help = widget(form.Button2);
    help->setFocus();
    QTest::keyClick(help, Qt::Key_Return);
    ASSERT_TRUE(program.Form3.isVisible());

    mirrors::WindowMirror &helpWindow = frontend->mirrorOf(program.Form3);
    activate(helpWindow);
    QWidget *change = helpWindow.qtWidget(program.Form3.Button2);
    change->setFocus();
    QTest::keyClick(change, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(program.Form4.isVisible());
    QWidget *close = helpWindow.qtWidget(program.Form3.Button1);
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(program.Form3.isVisible());
    EXPECT_FALSE(form.isGameInProgress());
}

TEST_F(FrontendTest, EachRadioGroupIsOneTabStopAndTheArrowsMoveWithinIt)
{
    const std::array<toolkit::RadioButton *, 4> colors{&form.RadioButton1, &form.RadioButton2,
                                                       &form.RadioButton3, &form.RadioButton4};
    auto tabStops = [&] {
        int stops = 0;
        for (toolkit::RadioButton *radio : colors) {
            stops += (widget(*radio)->focusPolicy() & Qt::TabFocus) != 0 ? 1 : 0;
        }
        return stops;
    };
    EXPECT_EQ(tabStops(), 1);
    EXPECT_TRUE(widget(form.RadioButton1)->focusPolicy() & Qt::TabFocus);

    struct Step
    {
        Qt::Key key;
        toolkit::RadioButton *reached;
    };
    widget(form.RadioButton1)->setFocus();
    for (const Step step :
         {Step{Qt::Key_Down, &form.RadioButton2}, Step{Qt::Key_Right, &form.RadioButton3},
          Step{Qt::Key_Down, &form.RadioButton4},
          Step{Qt::Key_Down, &form.RadioButton1}, // round to the first
          Step{Qt::Key_Up, &form.RadioButton4}, Step{Qt::Key_Left, &form.RadioButton3}}) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget(), widget(*step.reached));
        EXPECT_TRUE(step.reached->isChecked());
        EXPECT_EQ(tabStops(), 1);
        EXPECT_TRUE(widget(*step.reached)->focusPolicy() & Qt::TabFocus);
    }
    // The other group is not reached by the arrows.
    EXPECT_TRUE(form.RadioButton5.isChecked());
}

TEST_F(FrontendTest, GroupBoxFramesRunThroughTheMiddleOfTheirCaptions)
{
    struct Case
    {
        const toolkit::Widget *groupBox;
        int captionWidth; // at least this many pixels of caption
    };
    for (const Case c : {Case{&form.GroupBox1, 40}, Case{&form.GroupBox2, 20},
                         Case{&form.GroupBox3, 40}, Case{&form.GroupBox4, 40}}) {
        QWidget *box = widget(*c.groupBox);
        const QImage image = box->grab().toImage();
        // Above the frame line, right of the caption.
        const QColor face = image.pixelColor(box->width() - 3, 1);
        auto rowsOfInk = [&](int x) {
            std::vector<int> rows;
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(x, y) != face) {
                    rows.push_back(y);
                }
            }
            return rows;
        };
        // Past the caption, the top line is the first drawn row.
        const std::vector<int> frame = rowsOfInk(box->width() - 8);
        ASSERT_FALSE(frame.empty());
        const int line = frame.front();
        // The caption's ink, in the columns it covers.
        int captionTop = image.height();
        int captionBottom = -1;
        for (int x = 9; x < 9 + c.captionWidth; ++x) {
            for (const int y : rowsOfInk(x)) {
                if (y < 16) {
                    captionTop = std::min(captionTop, y);
                    captionBottom = std::max(captionBottom, y);
                }
            }
        }
        EXPECT_LT(captionTop, line) << c.groupBox->name();
        EXPECT_GT(captionBottom, line + 1) << c.groupBox->name();
        // Content at 16 pixels down clears the frame and the caption.
        EXPECT_LT(captionBottom, 16) << c.groupBox->name();
        EXPECT_LT(line + 1, 16) << c.groupBox->name();
    }
}

TEST_F(FrontendTest, TheBlueSchemesBodyIsThePlatformsHotLightNotTheBlueFood)
{
    form.RadioButton2.click();
    advance(1);
    const QColor body = boardPixel(at(pieces.segment(2)), 4, 4);
    EXPECT_EQ(body, QColor(0, 102, 204));
    EXPECT_NE(body, QColor(0, 0, 255));
}

TEST_F(FrontendTest, AnUnchangedWriteRepaintsNothing)
{
    QWidget *food = widget(pieces.food());
    PaintCount paintCounter;
    food->installEventFilter(&paintCounter);
    QApplication::processEvents();
    paintCounter.paints = 0;

    pieces.food().setFillColor(pieces.food().fillColor());
    board::moveTo(pieces.food(), at(pieces.food()));
    QApplication::processEvents();
    EXPECT_EQ(paintCounter.paints, 0);

    // A real change, and only the event loop's own repaint, which it asks for.
    pieces.food().setFillColor(pieces.food().fillColor() == toolkit::clRed ? toolkit::clBlue
                                                                           : toolkit::clRed);
    QApplication::processEvents();
    EXPECT_GE(paintCounter.paints, 1);
}

// WCAG 2's contrast ratio of two colors.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &color) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
               0.0722 * channel(color.blueF());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// The contrast of a caption on screen: its commonest color, the background, against
// the color that differs most from it, the glyphs' own.
double captionContrast(QWidget &caption)
{
    const QImage image = caption.grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    const QColor background = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                  return a.second < b.second;
                              })->first;
    double most = 1.0;
    for (const auto &[pixel, count] : counts) {
        most = std::max(most, contrast(background, QColor(pixel)));
    }
    return most;
}

// A desktop's dark palette (GTK's Adwaita dark, KDE's Breeze Dark) leaves every
// caption readable: the windows keep their classic colors.
TEST_F(FrontendTest, EveryCaptionIsReadableUnderADarkDesktopPalette)
{
    frontend.reset();
    const QPalette before = QApplication::palette();
    QPalette dark;
    for (const auto &[role, color] : {std::pair{QPalette::Window, QColor(0x29, 0x2c, 0x30)},
                                      {QPalette::Button, QColor(0x31, 0x36, 0x3b)},
                                      {QPalette::Base, QColor(0x1b, 0x1e, 0x20)},
                                      {QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc)},
                                      {QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc)},
                                      {QPalette::Text, QColor(0xfc, 0xfc, 0xfc)}}) {
        dark.setColor(role, color);
    }
    QApplication::setPalette(dark);
    frontend = std::make_unique<mirrors::Frontend>(program, repaints);
    main().show();
    program.Form2.show();          // the parasite window
    form.Button2.click();          // the help window
    program.Form3.Button2.click(); // the key remapping window
    QApplication::processEvents();
    int captions = 0;
    for (const toolkit::Window *window : {static_cast<toolkit::Window *>(&program.Form1),
                                          static_cast<toolkit::Window *>(&program.Form2),
                                          static_cast<toolkit::Window *>(&program.Form3),
                                          static_cast<toolkit::Window *>(&program.Form4)}) {
        QWidget &shown = frontend->mirrorOf(*window);
        ASSERT_TRUE(shown.isVisible()) << window->caption();
        for (QWidget *child : shown.findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(child);
            const auto *button = qobject_cast<QAbstractButton *>(child);
            const QString text = label != nullptr    ? label->text()
                                 : button != nullptr ? button->text()
                                                     : QString();
            if (text.trimmed().isEmpty() || !child->isVisibleTo(&shown)) {
                continue;
            }
            ++captions;
            EXPECT_GE(captionContrast(*child), 4.5)
                << shown.windowTitle().toStdString() << ": " << text.toStdString();
        }
    }
    EXPECT_GE(captions, 30);
    frontend.reset();
    QApplication::setPalette(before);
}

TEST_F(FrontendTest, AWindowThatIsNotTheProgramsHasNoMirror)
{
    toolkit::ModelRevision revision;
    toolkit::Window stranger(revision, "Stranger", "", toolkit::Rect{0, 0, 10, 10},
                             toolkit::FrameStyle::Fixed, true);
    if (qEnvironmentVariableIsSet("KOLOVRAT_EMULATOR")) {
        GTEST_SKIP() << "the death test runs the test program again, which an emulator "
                        "called directly cannot";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // Qt runs threads of its own
    EXPECT_DEATH(frontend->mirrorOf(stranger), "precondition failed");
}

TEST_F(FrontendTest, WindowsFollowTheModelsVisibility)
{
    form.Button2.click();
    EXPECT_TRUE(frontend->mirrorOf(program.Form3).isVisible());
    program.Form3.Button1.click();
    EXPECT_FALSE(frontend->mirrorOf(program.Form3).isVisible());
}

// Off X11 the program does not hear of a minimise: the player's asking again for an
// open window asks for its activation, which brings it back. The parasite window,
// made visible on every poll, is never asked for.
TEST_F(FrontendTest, OffX11AWindowThePlayerAsksForAgainIsActivated)
{
    form.Button2.click();
    program.Form3.Button2.click();
    form.CheckBox5.click();
    advance(1);
    mirrors::WindowMirror &help = frontend->mirrorOf(program.Form3);
    mirrors::WindowMirror &remapping = frontend->mirrorOf(program.Form4);
    mirrors::WindowMirror &parasite = frontend->mirrorOf(program.Form2);
    QTest::qWait(300); // past the activation that an opened window may ask for

    activate(main());
    form.Button2.click();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&help));

    activate(help);
    program.Form3.Button2.click();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&remapping));

    activate(main());
    advance(1000);
    QApplication::processEvents();
    EXPECT_TRUE(parasite.isVisible());
    EXPECT_TRUE(main().isActiveWindow());
}

// Run under a Wayland compositor (`-platform wayland`), where Qt draws the title bars:
// the windows whose design gives the title bar no buttons draw their own, without
// buttons and with the title whole, and keep the model's size inside it.
class DrawnFrameTest : public GameTest
{
protected:
    painting::RepaintBatch repaints;
    mirrors::Frontend frontend{program, repaints};
};

TEST_F(DrawnFrameTest, WindowsWithoutTitleButtonsDrawTheirOwnTitleBarWithTheTitleWhole)
{
    if (!mirrors::DrawnFrame::isNeeded()) {
        GTEST_SKIP() << "Qt draws title bars on Wayland only";
    }
    for (toolkit::Window *window : {static_cast<toolkit::Window *>(&program.Form2),
                                    static_cast<toolkit::Window *>(&program.Form3),
                                    static_cast<toolkit::Window *>(&program.Form4)}) {
        SCOPED_TRACE(window->name());
        window->show();
        mirrors::WindowMirror &mirror = frontend.mirrorOf(*window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mirror));
        EXPECT_TRUE(mirror.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(mirror.windowHandle()->frameMargins().isNull()) << "Qt draws a frame too";

        const mirrors::DrawnFrame *frame = nullptr;
        for (const QObject *child : mirror.children()) {
            frame = frame != nullptr ? frame : dynamic_cast<const mirrors::DrawnFrame *>(child);
        }
        ASSERT_NE(frame, nullptr);
        const QRect client = mirror.rect().marginsRemoved(frame->margins());
        EXPECT_EQ(client.size(), QSize(window->geometry().width, window->geometry().height));
        EXPECT_LE(frame->fontMetrics().horizontalAdvance(mirror.windowTitle()), client.width() - 8);
        if (window->frameStyle() == toolkit::FrameStyle::Fixed) {
            EXPECT_EQ(mirror.minimumSize(), mirror.maximumSize());
        }
    }
}

TEST_F(FrontendTest, AuxiliaryWindowsHaveNoTitleButtonsAndIgnoreACloseRequest)
{
    for (toolkit::Window *window : {static_cast<toolkit::Window *>(&program.Form2),
                                    static_cast<toolkit::Window *>(&program.Form3),
                                    static_cast<toolkit::Window *>(&program.Form4)}) {
        window->show();
        mirrors::WindowMirror &mirror = frontend->mirrorOf(*window);
        EXPECT_FALSE(mirror.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(mirror.windowFlags() & Qt::WindowSystemMenuHint);
        mirror.close();
        EXPECT_TRUE(mirror.isVisible());
        EXPECT_TRUE(window->isVisible());
    }
}

// A screen reader's Toggle and Press on a check box or radio button do what a click
// does; the model decides, and the box shows it.
TEST_F(FrontendTest, ToggleAndPressThroughTheAccessibilityInterfaceClickTheButton)
{
    const auto act = [this](const toolkit::Widget &model, const QString &action) {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(widget(model));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(action));
        button->actionInterface()->doAction(action);
    };
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    act(form.CheckBox1, toggle);
    EXPECT_TRUE(form.CheckBox1.isChecked());
    act(form.CheckBox1, press);
    EXPECT_FALSE(form.CheckBox1.isChecked());
    act(form.RadioButton2, toggle);
    EXPECT_TRUE(form.RadioButton2.isChecked());
    EXPECT_FALSE(form.RadioButton1.isChecked());
    act(form.RadioButton1, press);
    EXPECT_TRUE(form.RadioButton1.isChecked());
    act(form.RadioButton1, toggle); // a chosen radio button stays chosen, as on a click
    EXPECT_TRUE(form.RadioButton1.isChecked());

    form.CheckBox1.setEnabled(false);
    act(form.CheckBox1, toggle);
    EXPECT_FALSE(form.CheckBox1.isChecked()) << "a disabled box changed";
}

TEST_F(FrontendTest, TheBoardShowsTheChosenPictureFromItsTopLeftCorner)
{
    auto picture = std::make_shared<toolkit::Picture>(2, 1, toolkit::Picture::Format::Rgb32);
    picture->setPixel(0, 0, 0xFF102030U);
    picture->setPixel(1, 0, 0xFF405060U);
    pictures.results["pozadi/none.jpg"].picture = picture;
    advance(1);
    const board::Position corner{8, 16};
    EXPECT_EQ(boardPixel(corner, 0, 0), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(boardPixel(corner, 1, 0), QColor(0x40, 0x50, 0x60));
}

long threadCount()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

// The threads of the test's process before anything was painted in it (main()).
long threadsAtStart = 0;

// Qt's painter hands large fills, blends and conversions in pieces to helper threads
// and waits for them, which a process short of memory or of threads may not be able
// to start: once the program is up, it never needs a new one.
TEST_F(FrontendTest, PaintingEveryWindowAndAPictureStartsNoThread)
{
    pictures.results["pozadi/none.jpg"].picture =
        std::make_shared<toolkit::Picture>(441, 369, toolkit::Picture::Format::Rgb32, 0xFF336699U);
    advance(1);
    program.Form2.TrackBar1.setPosition(5);
    advance(2);
    for (toolkit::Window *window : std::initializer_list<toolkit::Window *>{
             &program.Form1, &program.Form2, &program.Form3, &program.Form4}) {
        window->show();
        QApplication::processEvents();
        frontend->mirrorOf(*window).grab();
    }
    // A repaint of two tall parts at once, as a new picture and its radio button can be:
    // the painter then fills row by row, in pieces of 64 rows.
    const QRect board = widget(form.GroupBox1)->geometry();
    QImage painted(main().size(), QImage::Format_RGB32);
    main().render(&painted, {},
                  QRegion(board.x(), board.y(), 100, board.height()) +
                      QRegion(board.right() - 100, board.y(), 100, board.height()));
    EXPECT_EQ(painted.pixelColor(board.topLeft() + QPoint(8, 16)), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(boardPixel({8, 16}, 0, 0), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(threadCount(), threadsAtStart);
}

// The painter takes the decoded pixels as they are, in the format it copies onto the
// screen's: no conversion, no blend from another format.
TEST(PictureForThePainter, SharesThePicturesPixelsForAsLongAsItLives)
{
    const struct
    {
        toolkit::Picture::Format format;
        QImage::Format painters;
    } cases[] = {
        {toolkit::Picture::Format::Rgb32, QImage::Format_RGB32},
        {toolkit::Picture::Format::PremultipliedArgb32, QImage::Format_ARGB32_Premultiplied},
    };
    for (const auto &c : cases) {
        auto picture = std::make_shared<toolkit::Picture>(441, 369, c.format, 0xFF000000U);
        picture->setPixel(440, 368, 0xFF102030U);
        const uchar *bytes = picture->bytes.data();
        const QImage image = painting::toQImage(picture);
        picture.reset();
        EXPECT_EQ(image.format(), c.painters);
        EXPECT_EQ(image.constBits(), bytes);
        EXPECT_EQ(image.pixelColor(440, 368), QColor(0x10, 0x20, 0x30));
        EXPECT_EQ(image.pixelColor(0, 368), QColor(Qt::black));
    }
}

TEST_F(FrontendTest, EditsAndTheTrackBarFeedTheModel)
{
    program.Form4.show();
    mirrors::WindowMirror &remap = frontend->mirrorOf(program.Form4);
    auto *edit = remap.qtWidget(program.Form4.Edit1);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("č"));
    QApplication::sendEvent(edit, &typed);
    EXPECT_EQ(program.Form4.Edit1.text(), "č");

    mirrors::WindowMirror &parasite = frontend->mirrorOf(program.Form2);
    QTest::keyClick(parasite.qtWidget(program.Form2.TrackBar1), Qt::Key_End);
    EXPECT_EQ(program.Form2.TrackBar1.position(), 5);
}

// News that a screen reader reads out unasked: a notification shown anew in its window,
// whose name is the news. Null where the window has shown none yet.
QAccessibleInterface *newsOf(QWidget *window)
{
    auto *news = window->findChild<QLabel *>("kolovratAnnouncement");
    if (news == nullptr || !news->isVisible()) {
        return nullptr;
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(news);
    return accessible->role() == QAccessible::Notification ? accessible : nullptr;
}

TEST_F(FrontendTest, TheGamesStartAndEndingsAndTheFieldsNewMarksAreNews)
{
    QApplication::processEvents();
    EXPECT_EQ(newsOf(&main()), nullptr) << "the first status is no news";
    for (const char *status : {"Hraješ!!!", "Vítěz!!!", "Hraješ!!!", "GEJM OUVER"}) {
        form.Label8.setCaption(status);
        QApplication::processEvents();
        QAccessibleInterface *news = newsOf(&main());
        ASSERT_NE(news, nullptr) << status;
        EXPECT_EQ(news->text(QAccessible::Name), status);
    }

    // A duplicate key marks both fields in one run of the validator: one piece of news.
    program.Form4.show();
    QWidget &remap = frontend->mirrorOf(program.Form4);
    advance(100);
    QApplication::processEvents();
    EXPECT_EQ(newsOf(&remap), nullptr) << "the first marks are no news";
    program.Form4.Edit1.setText("5");
    advance(100);
    QApplication::processEvents();
    QAccessibleInterface *news = newsOf(&remap);
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->text(QAccessible::Name), "Nahoru: chybná klávesa, Dolu: chybná klávesa");
}

// Whether a caption fits its room, as drawn: a label ends before the next control on
// its row and inside its container; a check box's, radio button's, button's and group
// box's text fits inside it. Empty when it fits, else what overlaps.
// Where the ink of a label's text falls outside the label: the text drawn again as the
// label draws it, with room all round.
std::string inkOutsideOf(const QLabel &label)
{
    constexpr int around = 20;
    QLabel copy(label.text());
    copy.setFont(label.font());
    copy.setAlignment(label.alignment());
    copy.setContentsMargins(label.contentsMargins() + QMargins(around, around, around, around));
    copy.resize(label.size() + QSize(2 * around, 2 * around));
    QPalette palette = copy.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    copy.setPalette(palette);
    QImage image(copy.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    copy.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    const QRect inside(around, around, label.width(), label.height());
    if (inside.contains(ink)) {
        return "";
    }
    const QRect beyond = ink.translated(-around, -around);
    return "ink from row " + std::to_string(beyond.top()) + " to " +
           std::to_string(beyond.bottom()) + " of a label " + std::to_string(label.height()) +
           " high, from column " + std::to_string(beyond.left()) + " to " +
           std::to_string(beyond.right()) + " of " + std::to_string(label.width());
}

std::string overflowOf(mirrors::WindowMirror &mirror, const toolkit::Widget &model)
{
    QWidget *qt = mirror.qtWidget(model);
    const auto advance = [](const QWidget *widget, const QString &text) {
        return widget->fontMetrics().horizontalAdvance(text);
    };
    switch (model.kind()) {
    case toolkit::WidgetKind::Label: {
        const QRect label = qt->geometry();
        int right = qt->parentWidget()->width() -
                    (model.parent()->kind() == toolkit::WidgetKind::GroupBox ? 2 : 0);
        for (const toolkit::Widget *sibling : model.parent()->children()) {
            const QWidget *other = mirror.qtWidget(*sibling);
            if (sibling != &model && other != nullptr && other != qt->parentWidget() &&
                sibling->left() > model.left() && other->geometry().top() < label.bottom() &&
                other->geometry().bottom() > label.top()) {
                right = std::min(right, sibling->left());
            }
        }
        if (label.right() >= right) {
            return "ends at " + std::to_string(label.right()) + ", room up to " +
                   std::to_string(right);
        }
        // Cut off on purpose where even the smallest size is too wide: its tooltip shows it.
        return qt->toolTip().isEmpty() ? inkOutsideOf(*static_cast<const QLabel *>(qt)) : "";
    }
    case toolkit::WidgetKind::CheckBox:
    case toolkit::WidgetKind::RadioButton:
        return qt->sizeHint().width() <= qt->width()
                   ? ""
                   : "needs " + std::to_string(qt->sizeHint().width()) + " of " +
                         std::to_string(qt->width());
    case toolkit::WidgetKind::Button: {
        const int needed = advance(qt, static_cast<QPushButton *>(qt)->text());
        return needed <= qt->width() - 6
                   ? ""
                   : "text " + std::to_string(needed) + " in " + std::to_string(qt->width());
    }
    case toolkit::WidgetKind::GroupBox: {
        const auto *box = static_cast<const painting::GroupBoxWidget *>(qt);
        const int needed = QFontMetrics(box->titleFont()).horizontalAdvance(box->title());
        return needed <= box->captionRoom() ? ""
                                            : "caption " + std::to_string(needed) + " in " +
                                                  std::to_string(box->captionRoom());
    }
    default:
        return "";
    }
}

// Every caption of every window fits its room, in the fonts that stand in for the
// windows' own: the package's (Liberation Sans Narrow) and, run again under a
// fontconfig that knows DejaVu alone, DejaVu Sans. KOLOVRAT_EXPECTED_FONT names the
// face that the windows' font must resolve to, the package's unless it is set.
TEST_F(FrontendTest, EveryCaptionFitsItsRoomInTheStandInFonts)
{
    std::vector<toolkit::Window *> windows{&program.Form1, &program.Form2, &program.Form3,
                                           &program.Form4};
    std::vector<std::string> overflows;
    auto checkAll = [&](const std::string &when) {
        for (toolkit::Window *window : windows) {
            mirrors::WindowMirror &mirror = frontend->mirrorOf(*window);
            std::vector<const toolkit::Widget *> pending{window};
            while (!pending.empty()) {
                const toolkit::Widget *widget = pending.back();
                pending.pop_back();
                for (const toolkit::Widget *child : widget->children()) {
                    pending.push_back(child);
                }
                if (widget != window && mirror.qtWidget(*widget) != nullptr) {
                    const std::string overflow = overflowOf(mirror, *widget);
                    if (!overflow.empty()) {
                        overflows.push_back(window->name() + "." + widget->name() + when + ": " +
                                            overflow);
                    }
                }
            }
        }
    };
    for (toolkit::Window *window : windows) {
        window->show();
    }
    QApplication::processEvents();
    EXPECT_EQ(QFontInfo(main().font()).family(),
              qEnvironmentVariable("KOLOVRAT_EXPECTED_FONT", "Liberation Sans Narrow"));
    checkAll("");
    // The captions that change: the status and the parasite's speed.
    for (const char *status : {"Hraješ!!!", "Vítěz!!!", "GEJM OUVER"}) {
        form.Label8.setCaption(status);
        form.Label8.setFontHeight(12);
        checkAll(std::string(" as ") + status);
    }
    for (int position = 0; position <= 5; ++position) {
        program.Form2.TrackBar1.setPosition(position);
        advance(2);
        checkAll(" at speed " + std::to_string(position));
    }
    form.Label6.setCaption("99999");
    form.Label10.setCaption("500");
    checkAll(" with long figures");
    std::string all;
    for (const std::string &overflow : overflows) {
        all += "\n  " + overflow;
    }
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " captions do not fit:" << all;
}

TEST_F(FrontendTest, AFigureCutOffAtThePanelsEdgeShowsWholeOnHovering)
{
    QWidget *figure = widget(form.Label10);
    for (const char *interval : {"4294967295", "98", "4294967293"}) {
        form.Label10.setCaption(interval);
        const bool cutOff = figure->geometry().right() >= widget(form.GroupBox2)->width() - 2;
        EXPECT_EQ(figure->toolTip(), cutOff ? QString(interval) : QString()) << interval;
        EXPECT_EQ(cutOff, std::string(interval).size() == 10) << interval;
    }
}

// The largest size that fits, found in a few measurements whatever the font's own
// size: where font files cannot be opened, each measurement tries them all again.
TEST_F(FrontendTest, TheParasitesGaugeShowsItsSpeedOnAScaleOfAHundred)
{
    toolkit::Gauge &gauge = program.Form2.Gauge1;
    gauge.setProgress(37);
    QWidget *shown = frontend->mirrorOf(program.Form2).qtWidget(gauge);
    ASSERT_NE(shown, nullptr);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(shown);
    ASSERT_NE(accessible, nullptr);
    QAccessibleValueInterface *value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(value->currentValue().toInt(), 37);
    EXPECT_EQ(accessible->text(QAccessible::Value), "37 %");

    // The bar covers 37 % of the inside of the frame, from the left.
    const QImage image = shown->grab().toImage();
    const int inside = image.width() - 2;
    const int row = image.height() / 4; // above the percentage
    const QColor bar = image.pixelColor(1, row);
    EXPECT_NE(bar, QColor(Qt::white));
    int barWidth = 0;
    while (barWidth < inside && image.pixelColor(1 + barWidth, row) == bar) {
        ++barWidth;
    }
    EXPECT_EQ(barWidth, inside * 37 / 100);
}

// Windows are moved in just far enough to fit in the available area, frame included.
TEST(FittedIntoTest, MovesAWindowInJustFarEnoughOrKeepsItsTopLeftCornerIn)
{
    const QRect area(0, 24, 640, 456); // a panel along the top
    struct Case
    {
        QSize outer;
        QPoint wanted;
        QPoint fitted;
    };
    for (const Case &c : {Case{{100, 80}, {10, 40}, {10, 40}},      // fits where it is
                          Case{{100, 80}, {600, 430}, {540, 400}},  // in from the right, bottom
                          Case{{100, 80}, {-30, 0}, {0, 24}},       // in from the left, top
                          Case{{700, 500}, {200, 100}, {0, 24}}}) { // too big: top-left in
        EXPECT_EQ(mirrors::fittedInto(area, c.outer, c.wanted), c.fitted)
            << c.outer.width() << "x" << c.outer.height() << " at " << c.wanted.x() << ","
            << c.wanted.y();
    }
}

TEST(TextFittingTest, FindsTheLargestSizeThatFitsInAFewMeasurements)
{
    struct Case
    {
        int ownSize;
        int room;
        int fittedSize;
    };
    // The text is ten pixels wide at each pixel size.
    for (const Case c : {Case{12, 200, 12}, Case{12, 120, 12}, Case{12, 119, 11}, Case{12, 70, 7},
                         Case{12, 10, 7}, Case{200, 1000, 100}, Case{5, 10, 5}}) {
        QFont font;
        font.setPixelSize(c.ownSize);
        int measurements = 0;
        const QFont fitted = fonts::fittedFont(font, c.room, [&](const QFont &tried) {
            ++measurements;
            return tried.pixelSize() * 10;
        });
        EXPECT_EQ(fitted.pixelSize(), c.fittedSize) << c.ownSize << " in " << c.room;
        EXPECT_LE(measurements, 9) << c.ownSize << " in " << c.room;
    }
}

// The real driver, on a virtual clock that each wake-up moves to the due time.
TEST(SchedulerDriverTest, TimersKeepFiringWhileAModalBoxIsOpenInOneOfThemAndItIsReadAsAnAlert)
{
    accessibility::installAccessibility();
    toolkit::testing::VirtualClock clock;
    toolkit::testing::TestScheduler scheduler(clock);
    event_loop::SchedulerDriver driver(scheduler);
    message_box::QtMessageBox box(driver);
    toolkit::Timer opener(scheduler, "opener", 2, true);
    toolkit::Timer ticker(scheduler, "ticker", 1, true);
    bool boxOpen = false;
    bool boxClosed = false;
    int ticksWhileOpen = 0;
    opener.onTimer = [&] {
        opener.setEnabled(false);
        boxOpen = true;
        box.show("Otevřeno", toolkit::MessageIcon::None);
        boxOpen = false;
        boxClosed = true;
    };
    QAccessible::Role role = QAccessible::NoRole;
    QStringList texts;
    bool news = true;
    ticker.onTimer = [&] {
        if (boxOpen && ++ticksWhileOpen == 5) {
            QWidget *modal = QApplication::activeModalWidget();
            QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(modal);
            role = alert->role();
            for (int i = 0; i < alert->childCount(); ++i) {
                texts << alert->child(i)->text(QAccessible::Name);
            }
            news = newsOf(modal) != nullptr;
            modal->close();
        }
    };
    driver.rearm();
    // A bound on the wait, so that a fault fails the test instead of hanging it: Qt's
    // own timer closes a box the driver's timers left open.
    bool failSafeFired = false;
    QTimer::singleShot(10'000, [&] {
        failSafeFired = true;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    while (!boxClosed && !failSafeFired) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    ASSERT_TRUE(boxClosed);
    EXPECT_EQ(ticksWhileOpen, 5);
    EXPECT_GE(clock.now(), toolkit::Milliseconds(6));
    // A reader says an alert's text as it opens: news besides would be heard twice.
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_TRUE(texts.contains("Otevřeno")) << texts.join(", ").toStdString();
    EXPECT_FALSE(news);
}

// The layer against brute force, on a small board crowded with pieces (more than one
// word of the layer's index) that move, some off its edge, and change color at random:
// of the cells pieces left or entered, it repaints exactly those whose stack of pieces
// now looks different, and every pixel that changed lies in what it repaints.
TEST(PieceLayerTest, RepaintsExactlyTheCellsWhoseStackOfPiecesLooksDifferent)
{
    toolkit::ModelRevision revision;
    toolkit::Window window(revision, "Window", "", {0, 0, 80, 64}, toolkit::FrameStyle::Fixed,
                           true);
    std::mt19937 random(5);
    const auto somewhere = [&] {
        return QPoint(8 * int(random() % 12) - 8, 8 * int(random() % 10) - 8);
    };
    const std::array<toolkit::Color, 3> colors{toolkit::clRed, toolkit::clLime, toolkit::clBlue};
    std::vector<std::unique_ptr<toolkit::Shape>> pieces;
    for (int i = 0; i < 65; ++i) { // one more than a word
        const QPoint at = somewhere();
        pieces.push_back(std::make_unique<toolkit::Shape>(
            window, "Piece" + std::to_string(i), at.x(), at.y(),
            i % 4 == 0 ? toolkit::ShapeKind::Circle : toolkit::ShapeKind::Square, colors[i % 3]));
    }
    painting::RepaintBatch batch;
    QWidget host;
    host.setGeometry(0, 0, 80, 64);
    painting::PieceLayer layer(window, &host, batch);

    using Look = std::tuple<int, int, std::uint8_t, std::uint8_t, std::uint8_t, bool>;
    const auto rectOf = [](const toolkit::Shape &piece) {
        return QRect(piece.left(), piece.top(), toolkit::Shape::size, toolkit::Shape::size);
    };
    const auto stackOver = [&](const QRect &cell) {
        std::vector<Look> stack;
        for (const auto &piece : pieces) {
            if (rectOf(*piece).intersects(cell)) {
                const toolkit::Color &fill = piece->fillColor();
                stack.emplace_back(piece->left(), piece->top(), fill.red, fill.green, fill.blue,
                                   piece->shape() == toolkit::ShapeKind::Circle);
            }
        }
        return stack;
    };
    for (int round = 0; round < 400; ++round) {
        const QImage before = layer.grab().toImage();
        // Which pieces change, how, and the cells they leave and enter, on screen.
        std::vector<std::pair<toolkit::Shape *, QPoint>> moves;
        std::vector<toolkit::Shape *> recolored;
        std::vector<QRect> cells;
        std::set<toolkit::Shape *> chosen; // each once: a run weighs where it ends up
        for (int change = 0, count = 1 + int(random() % 5); change < count; ++change) {
            toolkit::Shape *piece = pieces[random() % pieces.size()].get();
            if (!chosen.insert(piece).second) {
                continue;
            }
            cells.push_back(rectOf(*piece) & host.rect());
            if (random() % 3 == 0) {
                recolored.push_back(piece);
            } else {
                const QPoint to = somewhere();
                moves.emplace_back(piece, to);
                cells.push_back(QRect(to, QSize(toolkit::Shape::size, toolkit::Shape::size)) &
                                host.rect());
            }
        }
        std::vector<std::vector<Look>> stacksBefore;
        for (const QRect &cell : cells) {
            stacksBefore.push_back(stackOver(cell));
        }
        batch.open(); // as a timer run: weighed at its end
        for (auto &[piece, to] : moves) {
            piece->setGeometry({to.x(), to.y(), toolkit::Shape::size, toolkit::Shape::size});
            layer.pieceChanged(*piece, toolkit::Change::Geometry);
        }
        for (toolkit::Shape *piece : recolored) {
            piece->setFillColor(colors[random() % colors.size()]);
            layer.pieceChanged(*piece, toolkit::Change::Color);
        }
        QRegion expected;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (!cells[k].isEmpty() && stackOver(cells[k]) != stacksBefore[k]) {
                expected += cells[k];
            }
        }
        const QRegion repainted = layer.settle();
        batch.close();
        ASSERT_EQ(repainted, expected) << "round " << round;

        const QImage after = layer.grab().toImage();
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ASSERT_TRUE(repainted.contains(QPoint(x, y)))
                        << "round " << round << ": pixel (" << x << ", " << y << ") changed";
                }
            }
        }
    }
}

TEST(RepaintBatchTest, ARunsRepaintsArePaintedTogetherAsItEndsAndOthersArePosted)
{
    // A window of one piece and its layer, on a widget of its own.
    toolkit::ModelRevision revision;
    toolkit::Window window(revision, "Window", "", {0, 0, 100, 100}, toolkit::FrameStyle::Fixed,
                           true);
    toolkit::Shape piece(window, "Piece", 0, 0, toolkit::ShapeKind::Square, toolkit::clRed);
    painting::RepaintBatch batch;
    QWidget host;
    host.setGeometry(0, 0, 100, 100);
    auto layer = std::make_unique<painting::PieceLayer>(window, &host, batch);
    PaintCount count;
    layer->installEventFilter(&count);
    host.show();
    QApplication::processEvents();
    count.paints = 0;
    count.painted = QRegion();
    const auto moveTo = [&](int left) {
        piece.setLeft(left);
        layer->pieceChanged(piece, toolkit::Change::Geometry);
    };
    const auto cell = [](int left) { return QRect(left, 0, 9, 9); };

    moveTo(10);
    EXPECT_EQ(count.paints, 0) << "outside a run, posted";
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 1);

    count.paints = 0;
    batch.open();
    moveTo(20);
    batch.open(); // a message box's loop, its timers running inside the run
    moveTo(30);
    batch.close();
    EXPECT_EQ(count.paints, 1) << "the inner run's end paints all gathered so far";
    EXPECT_TRUE(count.painted.contains(cell(10)));
    EXPECT_FALSE(count.painted.intersects(cell(20).adjusted(1, 0, 0, 0)))
        << "a place passed through within the run was never on screen";
    moveTo(40);
    moveTo(50);
    EXPECT_EQ(count.paints, 1);
    batch.close();
    EXPECT_EQ(count.paints, 2) << "one paint for both, before the end returns";
    EXPECT_TRUE(count.painted.contains(cell(30)));
    EXPECT_TRUE(count.painted.contains(cell(50)));
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 2) << "nothing posted besides";

    batch.open();
    moveTo(60);
    layer.reset();
    batch.close(); // a layer gone in the meantime is left out
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    startup::startPainterHelper();
    QApplication application(argc, argv);
    threadsAtStart = threadCount();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
