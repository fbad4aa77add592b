#pragma once

#include "frontend/window_mirror.h"

#include <QObject>

#include <array>
#include <memory>

class Program;

namespace frontend {

// The program's four windows on screen, and the keyboard of the main window.
class Frontend : public QObject
{
public:
    explicit Frontend(Program &program);
    ~Frontend() override;

    WindowMirror &mainWindow() { return *windows_[0]; }
    WindowMirror &mirrorOf(const toolkit::Window &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleMainWindowKey(QWidget *target, QKeyEvent *event);

    Program &program_;
    std::array<std::unique_ptr<WindowMirror>, 4> windows_;
};

} // namespace frontend
