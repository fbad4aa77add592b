#pragma once

#include <QObject>

class QKeyEvent;
class QRadioButton;
class QWidget;
class TForm1;

namespace keyboard {

// The keys of the program's windows, watched on the whole application: every character
// typed in the main window reaches the game's keyboard handler, and during a game the
// keys are the game's alone; elsewhere the keys do what the windows' system has them
// do where Qt does otherwise (Enter presses a focused button, the arrows move through a
// radio group). A key is taken once, where it is first delivered.
class Keyboard final : public QObject
{
public:
    // `mainWindow` and `start`: the main window's real window and its START button.
    Keyboard(TForm1 &form, const QWidget &mainWindow, const QWidget &start);
    ~Keyboard() override;
    Keyboard(const Keyboard &) = delete;
    Keyboard &operator=(const Keyboard &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleMainWindowKey(QWidget *target, QKeyEvent *event);
    // What the window system does with a key where no handler takes it.
    static bool followPlatformKeys(QWidget *target, QKeyEvent *event);
    static void moveWithinRadioGroup(QRadioButton &from, int step);

    TForm1 &form_;
    const QWidget &mainWindow_;
    const QWidget &start_;
};

} // namespace keyboard
