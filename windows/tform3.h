#pragma once

#include "toolkit/widgets.h"

#include <functional>
#include <memory>
#include <string>

// The help window. Its five value labels are the key binding table itself: what it
// shows is what the keyboard obeys.
class TForm3 : public toolkit::Window
{
public:
    struct Ties
    {
        toolkit::ModelRevision &revision;
        std::shared_ptr<const toolkit::Picture> icon;
        std::function<void()> showKeyRemapping; // "Změnit"
    };

    explicit TForm3(const Ties &ties);

    toolkit::Button Button1; // "Zavřít"
    toolkit::GroupBox GroupBox1;
    toolkit::Label Label2;
    toolkit::Label Label3; // up binding
    toolkit::Label Label4;
    toolkit::Label Label5; // down binding
    toolkit::Label Label8;
    toolkit::Label Label9; // right binding
    toolkit::Label Label6;
    toolkit::Label Label7; // left binding
    toolkit::Label Label13;
    toolkit::Label Label14; // stop binding
    toolkit::Label Label15;
    toolkit::Label Label16;
    toolkit::Button Button2; // "Změnit"
    toolkit::GroupBox GroupBox2;
    toolkit::Shape Shape0; // food sample, follows the board's food
    toolkit::Label Label10;
    toolkit::Shape Shapep10; // poison sample
    toolkit::Label Label11;
    toolkit::GroupBox GroupBox3;
    toolkit::Label Label12;
    toolkit::Image Image1; // the program icon

    void Button1Click();
    void Button2Click();

    void setBindings(const std::string &up, const std::string &down, const std::string &left,
                     const std::string &right, const std::string &stop);

private:
    std::function<void()> showKeyRemapping_;
};
