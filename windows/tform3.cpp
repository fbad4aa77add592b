/*
 * Shows the controls, food samples and goal of the game. Its texts are fixed except for the five
 * key labels, which setBindings replaces together. One button hides the window, the other hands
 * over to the key remapping callback; neither changes a binding here.
 */
#include "windows/tform3.h"

using toolkit::Rect;

// Each group box precedes its children because they take it as parent. The starting keys 8, 5, 6,
// 4 and 0 repeat the initial field texts of TForm4, so both windows agree before a first save;
// change them together.
TForm3::TForm3(const Ties &ties)
    : Window(ties.revision, "Form3", "Nápověda", Rect{212, 271, 498, 156},
             toolkit::FrameStyle::Fixed, false),
      Button1(*this, "Button1", Rect{416, 0, 83, 25}, "Zavřít"),
      GroupBox1(*this, "GroupBox1", Rect{0, 0, 113, 153}, "Ovládání hada"),
      Label2(GroupBox1, "Label2", Rect::at(8, 24), "Nahoru:"),
      Label3(GroupBox1, "Label3", Rect::at(72, 24), "8"),
      Label4(GroupBox1, "Label4", Rect::at(8, 40), "Dolu:"),
      Label5(GroupBox1, "Label5", Rect::at(72, 40), "5"),
      Label8(GroupBox1, "Label8", Rect::at(8, 56), "Doprava:"),
      Label9(GroupBox1, "Label9", Rect::at(72, 56), "6"),
      Label6(GroupBox1, "Label6", Rect::at(8, 72), "Doleva:"),
      Label7(GroupBox1, "Label7", Rect::at(72, 72), "4"),
      Label13(GroupBox1, "Label13", Rect::at(8, 88), "Zastavení:"),
      Label14(GroupBox1, "Label14", Rect::at(72, 88), "0"),
      Label15(GroupBox1, "Label15", Rect::at(8, 104), "Rychlost:"),
      Label16(GroupBox1, "Label16", Rect::at(64, 104), "Mezerník"),
      Button2(GroupBox1, "Button2", Rect{8, 128, 97, 17}, "Změnit"),
      GroupBox2(*this, "GroupBox2", Rect{120, 0, 233, 65}, "Potrava"),
      Shape0(GroupBox2, "Shape0", 16, 24, toolkit::ShapeKind::Square, toolkit::clGreen),
      Label10(GroupBox2, "Label10", Rect::at(40, 24), "Základní potrava, prodloužení o 1"),
      Shapep10(GroupBox2, "Shapep10", 16, 40, toolkit::ShapeKind::Circle, toolkit::clLime),
      Label11(GroupBox2, "Label11", Rect::at(40, 40), "Otrávená potrava, zkrácení o 1"),
      GroupBox3(*this, "GroupBox3", Rect{120, 72, 369, 41}, "Cíl hry"),
      Label12(GroupBox3, "Label12", Rect::at(8, 16),
              "Cílem hry je dosáhnout maximální délky hada v co nejkratším možném čase"),
      Image1(*this, "Image1", Rect{360, 16, 49, 49}), showKeyRemapping_(ties.showKeyRemapping)
{
    // The same shared picture serves as the image in the window and as its icon.
    Image1.setPicture(ties.icon);
    setIcon(ties.icon);
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
}

// Hiding keeps the labels, and so the bindings they hold, alive.
void TForm3::Button1Click()
{
    hide();
}

void TForm3::Button2Click()
{
    // Calling an empty std::function throws, so Ties must supply this callback.
    showKeyRemapping_();
}

// Takes the keys in the order of TForm4's SaveBindings. The label numbers do not follow it on
// screen: left belongs to Label7, in the row below right's Label9. Texts are stored as given,
// since checking them is the job of TForm4.
void TForm3::setBindings(const std::string &up, const std::string &down, const std::string &left,
                         const std::string &right, const std::string &stop)
{
    Label3.setCaption(up);
    Label5.setCaption(down);
    Label7.setCaption(left);
    Label9.setCaption(right);
    Label14.setCaption(stop);
}
