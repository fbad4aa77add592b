#pragma once

#include <string>

namespace toolkit {

enum class MessageIcon
{
    None,
    Stop,
};

// A modal box with an OK button, titled with the program's name. It returns when the
// player has closed it; the timers that are on keep firing while it is open.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string &text, MessageIcon icon) = 0;
};

} // namespace toolkit
