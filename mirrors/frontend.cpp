#include "mirrors/frontend.h"

#include "accessibility/accessibility.h"
#include "program/program.h"
#include "toolkit/verify.h"

#include <QApplication>
#include <QStyle>

namespace mirrors {

Frontend::Frontend(Program &program, painting::RepaintBatch &repaints) : repaints_(repaints)
{
    // The classic look of the windows' controls: square frames, plain fills and
    // lines, in the classic colors, whatever palette the desktop sets. The windows'
    // texts are black as the game sets them, which a dark palette's window color
    // would make unreadable.
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    accessibility::installAccessibility();
    models_ = {&program.Form1, &program.Form2, &program.Form3, &program.Form4};
    for (std::size_t i = 0; i < models_.size(); ++i) {
        models_[i]->setObserver(this);
        if (i == 0 || models_[i]->isVisible()) {
            windows_[i] = std::make_unique<WindowMirror>(*models_[i], knownFrame_, repaints_);
        }
    }
    // START holds the focus at start-up, being first in the tab order.
    QWidget &start = *mainWindow().qtWidget(program.Form1.Button1);
    start.setFocus(Qt::OtherFocusReason);
    keyboard_ = std::make_unique<keyboard::Keyboard>(program.Form1, mainWindow(), start);
}

Frontend::~Frontend()
{
    for (toolkit::Window *model : models_) {
        model->setObserver(nullptr);
    }
}

WindowMirror &Frontend::mirrorOf(const toolkit::Window &window)
{
    for (std::size_t i = 0; i < models_.size(); ++i) {
        if (models_[i] == &window) {
            if (!windows_[i]) {
                windows_[i] = std::make_unique<WindowMirror>(*models_[i], knownFrame_, repaints_);
            }
            return *windows_[i];
        }
    }
    toolkit::verificationFailed("the window is one of the program's", __FILE__, __LINE__);
}

void Frontend::widgetChanged(toolkit::Widget &widget, toolkit::Change change)
{
    auto &window = static_cast<toolkit::Window &>(widget.root());
    for (std::size_t i = 0; i < models_.size(); ++i) {
        if (models_[i] != &window) {
            continue;
        }
        if (windows_[i]) {
            windows_[i]->modelChanged(widget, change);
        } else if (change == toolkit::Change::Visible) {
            mirrorOf(window); // first shown: the new mirror shows it
        }
        return;
    }
}

} // namespace mirrors
