#pragma once

#include "toolkit/message_box.h"
#include "toolkit/scheduler.h"
#include "toolkit/timer.h"
#include "toolkit/widgets.h"

#include <functional>
#include <memory>
#include <string>

// The key remapping window: one field per binding, checked every 100 ms, saved all at
// once or not at all.
class TForm4 : public toolkit::Window
{
public:
    // Puts the saved keys in force: up, down, left, right, stop.
    using SaveBindings =
        std::function<void(const std::string &, const std::string &, const std::string &,
                           const std::string &, const std::string &)>;

    struct Ties
    {
        toolkit::ModelRevision &revision;
        toolkit::Scheduler &scheduler;
        std::shared_ptr<const toolkit::Picture> icon;
        toolkit::MessageBox &messageBox;
        SaveBindings saveBindings;
    };

    explicit TForm4(const Ties &ties);

    toolkit::Button Button1; // "Zavřít a uložit"
    toolkit::Label Label1;
    toolkit::Label Label2;
    toolkit::Label Label3;
    toolkit::Label Label4;
    toolkit::Label Label6;
    toolkit::Label Label5;
    toolkit::Label Label7;
    toolkit::Label Label8;
    toolkit::Edit Edit1;   // up
    toolkit::Edit Edit2;   // down
    toolkit::Edit Edit3;   // left
    toolkit::Edit Edit4;   // right
    toolkit::Edit Edit5;   // stop
    toolkit::Timer Timer1; // binding validator

    void Button1Click();
    void Timer1Timer();

private:
    toolkit::MessageBox &messageBox_;
    SaveBindings saveBindings_;
};
