#pragma once

#include "keyboard/keyboard.h"
#include "mirrors/window_mirror.h"
#include "painting/repaint_batch.h"

#include <array>
#include <memory>

class Program;

namespace mirrors {

// The program's four windows on screen, and their keyboard. It is the one observer of
// each model window, and passes each change on to the window's mirror. The hidden
// windows get their real windows when first shown, which keeps start-up short.
class Frontend final : private toolkit::WidgetObserver
{
public:
    // `repaints`: the driver's, which gathers the repaints of each run of the due
    // timers.
    Frontend(Program &program, painting::RepaintBatch &repaints);
    ~Frontend() override;

    WindowMirror &mainWindow() { return *windows_[0]; }
    WindowMirror &mirrorOf(const toolkit::Window &window);

private:
    void widgetChanged(toolkit::Widget &widget, toolkit::Change change) override;

    std::array<toolkit::Window *, 4> models_;
    QMargins knownFrame_; // before the first is framed, a frame's best guess
    painting::RepaintBatch &repaints_;
    std::array<std::unique_ptr<WindowMirror>, 4> windows_;
    std::unique_ptr<keyboard::Keyboard> keyboard_;
};

} // namespace mirrors
