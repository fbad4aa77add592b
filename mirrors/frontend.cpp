#include "mirrors/frontend.h"
#include "toolkit/verify.h"

#include "accessibility/accessibility.h"
#include "program/program.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace frontend {

Frontend::Frontend(Program &program, RepaintBatch *repaints)
    : program_(program), repaints_(repaints != nullptr ? *repaints : ownRepaints_)
{
    // The classic look of the windows' controls: square frames, plain fills and
    // lines, in the classic colors, whatever palette the desktop sets. The windows'
    // texts are black as the game sets them, which a dark palette's window color
    // would make unreadable.
    QApplication::setStyle(QStringLiteral("Windows"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    installAccessibility();
    models_ = {&program.Form1, &program.Form2, &program.Form3, &program.Form4};
    for (std::size_t i = 0; i < models_.size(); ++i) {
        models_[i]->setObserver(this);
        if (i == 0 || models_[i]->isVisible()) {
            windows_[i] = std::make_unique<WindowMirror>(*models_[i], knownFrame_, repaints_);
        }
    }
    // START holds the focus at start-up, being first in the tab order.
    mainWindow().qtWidget(program.Form1.Button1)->setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

Frontend::~Frontend()
{
    qApp->removeEventFilter(this);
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

bool Frontend::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto *target = static_cast<QWidget *>(watched);
    // A key event travels up from the focus widget to its parents; it is taken once,
    // where it is first delivered.
    QWidget *focus = QApplication::focusWidget();
    const bool firstDelivery = focus != nullptr ? target == focus : target->isWindow();
    if (!firstDelivery) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (target->window() == &mainWindow() && handleMainWindowKey(target, key)) {
        return true;
    }
    return followPlatformKeys(target, key);
}

bool Frontend::handleMainWindowKey(QWidget *target, QKeyEvent *event)
{
    TForm1 &form = program_.Form1;
    // Every typed character, auto-repeats included, reaches the keyboard handler.
    for (const char32_t codePoint : event->text().toUcs4()) {
        form.keyPress(QString::fromUcs4(&codePoint, 1).toStdString());
    }
    // START is pressed at once: the speed key's character has reached the game first.
    if (target == mainWindow().qtWidget(form.Button1) && event->key() == Qt::Key_Space) {
        form.Button1.click();
        return true;
    }
    // During a game the keys belong to the game alone.
    return form.isGameInProgress();
}

bool Frontend::followPlatformKeys(QWidget *target, QKeyEvent *event)
{
    // A focused push button is the default button: Enter presses it, as Space does.
    if (auto *button = qobject_cast<QPushButton *>(target)) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            button->click();
            return true;
        }
        return false;
    }
    // The arrow keys move within a radio group and check the button they reach.
    if (auto *radio = qobject_cast<QRadioButton *>(target)) {
        int step = 0;
        switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        default:
            return false;
        }
        moveWithinRadioGroup(*radio, step);
        return true;
    }
    return false;
}

void Frontend::moveWithinRadioGroup(QRadioButton &from, int step)
{
    // The group is the buttons of one parent, in creation order, round in a ring.
    QList<QRadioButton *> group =
        from.parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    const auto count = group.size();
    const auto start = group.indexOf(&from);
    for (qsizetype i = 1; i < count; ++i) {
        QRadioButton *next = group[((start + step * i) % count + count) % count];
        if (next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            next->click();
            return;
        }
    }
}

} // namespace frontend
