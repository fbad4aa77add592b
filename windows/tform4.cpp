/*
 * Lets the player edit five key bindings and passes them on together. A timer checks the fields
 * and records its verdict as their color, green or red; the save button reads those colors, so the
 * two handlers communicate through the fields alone. With no red field the texts go to the save
 * callback and the window hides.
 */
#include "windows/tform4.h"

#include "toolkit/text.h"

#include <array>

using toolkit::Rect;

namespace {

// The left edge of 96 lines the fields up under the "Klávesa" heading; just the row varies.
Rect field(int top)
{
    return Rect{96, top, 81, 21};
}

toolkit::Font rowFont()
{
    toolkit::Font font;
    font.height = -16;
    return font;
}

toolkit::Font headingFont()
{
    toolkit::Font font;
    font.bold = true;
    return font;
}

} // namespace

// Edit numbers follow up, down, left, right, stop, while the screen puts right above left. So
// Edit3 sits at 136 beside Label5, and Edit4 at 112 beside Label6.
TForm4::TForm4(const Ties &ties)
    : Window(ties.revision, "Form4", "Změna pohybu", Rect{341, 201, 186, 200},
             toolkit::FrameStyle::Fixed, false),
      Button1(*this, "Button1", Rect{0, 0, 185, 25}, "Zavřít a uložit"),
      Label1(*this, "Label1", Rect::at(16, 40), "Směr", headingFont()),
      Label2(*this, "Label2", Rect::at(96, 40), "Klávesa", headingFont()),
      Label3(*this, "Label3", Rect::at(16, 64), "Nahoru", rowFont()),
      Label4(*this, "Label4", Rect::at(16, 88), "Dolu", rowFont()),
      Label6(*this, "Label6", Rect::at(16, 112), "Doprava", rowFont()),
      Label5(*this, "Label5", Rect::at(16, 136), "Doleva", rowFont()),
      Label7(*this, "Label7", Rect::at(16, 160), "Zastavení", rowFont()),
      Label8(*this, "Label8", Rect::at(16, 184), "Pro stání je nutno klávesu držet."),
      // Created in tab order: from "Dolu" the tab key goes down to "Doleva", then up.
      Edit1(*this, "Edit1", field(64), "8"), Edit2(*this, "Edit2", field(88), "5"),
      Edit3(*this, "Edit3", field(136), "4"), Edit4(*this, "Edit4", field(112), "6"),
      Edit5(*this, "Edit5", field(160), "0"),
      Timer1(ties.scheduler, "Form4.Timer1", 100, true, toolkit::TimerPromise::ReadsOnlyTheModel),
      messageBox_(ties.messageBox), saveBindings_(ties.saveBindings)
{
    setIcon(ties.icon);
    Button1.onClick = [this] { Button1Click(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
}

void TForm4::Timer1Timer()
{
    const std::array<toolkit::Edit *, 5> fields{&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    // Marks are settled first and written once, so an unchanged field sees no write.
    std::array<bool, 5> valid{};
    // An empty field fails here just as a longer text does.
    for (std::size_t a = 0; a < fields.size(); ++a) {
        valid[a] = toolkit::characterCount(fields[a]->text()) == 1;
    }
    // Each pair is compared once, and a match spoils both fields: with 8, 5, 8, 6, 0 the first and
    // third turn red. The comparison is exact, so "a" and "A" count as different keys.
    for (std::size_t a = 0; a < fields.size(); ++a) {
        for (std::size_t b = a + 1; b < fields.size(); ++b) {
            if (fields[a]->text() == fields[b]->text()) {
                valid[a] = false;
                valid[b] = false;
            }
        }
    }
    for (std::size_t a = 0; a < fields.size(); ++a) {
        fields[a]->setColor(valid[a] ? toolkit::clGreen : toolkit::clRed);
    }
}

void TForm4::Button1Click()
{
    // Judged by the marks the validator last set, not by the texts.
    for (const toolkit::Edit *edit : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5}) {
        // Red doubles as the error flag, so coloring a field red for another purpose would block
        // saving. The first one found ends the attempt: one message, nothing saved, the window
        // still open.
        if (edit->color() == toolkit::clRed) {
            messageBox_.show("Chybné zadání kláves!!!", toolkit::MessageIcon::None);
            return;
        }
    }
    // The callback tells the keys apart by position alone, so this order must stay up, down, left,
    // right, stop.
    saveBindings_(Edit1.text(), Edit2.text(), Edit3.text(), Edit4.text(), Edit5.text());
    hide();
}
