#pragma once

#include "mirrors/window_mirror.h"
#include "painting/repaint_batch.h"

#include <QObject>

class QKeyEvent;
class QRadioButton;

#include <array>
#include <memory>

class Program;

namespace frontend {

// The program's four windows on screen, and the keyboard of the main window. It is
// the one observer of each model window, and passes each change on to the window's
// mirror. The hidden windows get their real windows when first shown, which keeps
// start-up short.
class Frontend : public QObject, private toolkit::WidgetObserver
{
public:
    // `repaints`, where not null: the driver's, which gathers the repaints of each run
    // of the due timers; without it, the front end's own, which is never opened.
    explicit Frontend(Program &program, RepaintBatch *repaints = nullptr);
    ~Frontend() override;

    WindowMirror &mainWindow() { return *windows_[0]; }
    WindowMirror &mirrorOf(const toolkit::Window &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void widgetChanged(toolkit::Widget &widget, toolkit::Change change) override;
    bool handleMainWindowKey(QWidget *target, QKeyEvent *event);
    // What the window system does with a key where no handler takes it.
    bool followPlatformKeys(QWidget *target, QKeyEvent *event);
    void moveWithinRadioGroup(QRadioButton &from, int step);

    Program &program_;
    std::array<toolkit::Window *, 4> models_;
    QMargins knownFrame_; // before the first is framed, a frame's best guess
    RepaintBatch ownRepaints_;
    RepaintBatch &repaints_;
    std::array<std::unique_ptr<WindowMirror>, 4> windows_;
};

} // namespace frontend
