#pragma once

#include "toolkit/message_box.h"

namespace frontend {

class SchedulerDriver;

// A real modal box, titled with the program file's name without its extension.
class QtMessageBox final : public toolkit::MessageBox
{
public:
    explicit QtMessageBox(SchedulerDriver &driver) : driver_(driver) {}
    void show(const std::string &text, toolkit::MessageIcon icon) override;

private:
    SchedulerDriver &driver_;
};

} // namespace frontend
