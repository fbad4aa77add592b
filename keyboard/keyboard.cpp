#include "keyboard/keyboard.h"

#include "main_window/tform1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace keyboard {

Keyboard::Keyboard(TForm1 &form, const QWidget &mainWindow, const QWidget &start)
    : form_(form), mainWindow_(mainWindow), start_(start)
{
    qApp->installEventFilter(this);
}

Keyboard::~Keyboard()
{
    qApp->removeEventFilter(this);
}

bool Keyboard::eventFilter(QObject *watched, QEvent *event)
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
    if (target->window() == &mainWindow_ && handleMainWindowKey(target, key)) {
        return true;
    }
    return followPlatformKeys(target, key);
}

bool Keyboard::handleMainWindowKey(QWidget *target, QKeyEvent *event)
{
    // Every typed character, auto-repeats included, reaches the keyboard handler.
    for (const char32_t codePoint : event->text().toUcs4()) {
        form_.keyPress(QString::fromUcs4(&codePoint, 1).toStdString());
    }
    // START is pressed at once: the speed key's character has reached the game first.
    if (target == &start_ && event->key() == Qt::Key_Space) {
        form_.Button1.click();
        return true;
    }
    // During a game the keys belong to the game alone.
    return form_.isGameInProgress();
}

bool Keyboard::followPlatformKeys(QWidget *target, QKeyEvent *event)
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

void Keyboard::moveWithinRadioGroup(QRadioButton &from, int step)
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

} // namespace keyboard
