#pragma once

#include "toolkit/message_box.h"

#include <QPointer>
#include <QWidget>

namespace event_loop {
class SchedulerDriver;
} // namespace event_loop

namespace message_box {

// A real modal box, titled with the program file's name without its extension. It is
// transient for the program's active window, so that a window manager keeps it above
// its owner and gives it no taskbar entry, and its frame is centred on the screen.
class QtMessageBox final : public toolkit::MessageBox
{
public:
    explicit QtMessageBox(event_loop::SchedulerDriver &driver) : driver_(driver) {}
    void show(const std::string &text, toolkit::MessageIcon icon) override;

    // The owner while none of the program's windows is active.
    void setDefaultOwner(QWidget *owner) { defaultOwner_ = owner; }

private:
    event_loop::SchedulerDriver &driver_;
    QPointer<QWidget> defaultOwner_;
};

} // namespace message_box
