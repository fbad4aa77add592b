// Between games: the snake's colors, the background picture and the parasite
// settings window follow the settings panel.
#include "main_window/tform1.h"

#include <array>

namespace {

// The radio button is a pointer to member, so the table can be constant and exist without a
// window; the poller resolves it against its own form.
struct SnakeColors
{
    const toolkit::RadioButton TForm1::*radio;
    toolkit::Color head;
    toolkit::Color body;
};

const std::array<SnakeColors, 4> snakeSchemes{{
    {&TForm1::RadioButton1, toolkit::clMaroon, toolkit::clRed},
    {&TForm1::RadioButton2, toolkit::clNavy, toolkit::clHotLight},
    {&TForm1::RadioButton3, toolkit::clGreen, toolkit::clLime},
    {&TForm1::RadioButton4, toolkit::clOlive, toolkit::clYellow},
}};

struct Background
{
    const toolkit::RadioButton TForm1::*radio;
    const char *path;
};

const std::array<Background, 4> backgrounds{{
    {&TForm1::RadioButton5, "pozadi/none.jpg"},
    {&TForm1::RadioButton6, "pozadi/01.jpg"},
    {&TForm1::RadioButton7, "pozadi/02.jpg"},
    {&TForm1::RadioButton8, "pozadi/03.jpg"},
}};

} // namespace

void TForm1::Timer4Timer()
{
    for (const SnakeColors &scheme : snakeSchemes) {
        if ((this->*scheme.radio).isChecked()) {
            pieces.head().setFillColor(scheme.head);
            for (int k = 2; k <= board::segmentCount; ++k) {
                pieces.segment(k).setFillColor(scheme.body);
            }
        }
    }
    showChosenPicture();
    if (!CheckBox5.isChecked()) {
        game.ParasiteWindowClosed = 0;
        later().parasiteSettings.hide();
    }
    // Made visible, not shown again on every tick: only the player asks for it again.
    if (CheckBox5.isChecked() && game.ParasiteWindowClosed == 0) {
        later().parasiteSettings.setVisible(true);
    }
}

void TForm1::showChosenPicture()
{
    for (const Background &background : backgrounds) {
        if (!(this->*background.radio).isChecked() || requestedPicture_ == background.path) {
            continue;
        }
        // Noted before the box opens: the poller runs on inside it and must not retry.
        requestedPicture_ = background.path;
        toolkit::Image &image = pieces.image();
        const toolkit::LoadedPicture loaded =
            pictures_.load(background.path, image.geometry().width, image.geometry().height);
        if (loaded.picture) {
            image.setPicture(loaded.picture);
        } else {
            // The previous picture stays on the board. The path stays noted too, so the same file
            // is tried again only after another choice.
            messageBox_.show(loaded.error, toolkit::MessageIcon::Stop);
        }
    }
}
