/*
 * Puts the parasite's speed and colors in force by polling. The controls themselves hold the
 * settings; each timer tick reads them and pushes the results into the parasite's timer, the
 * gauge, the caption and the pieces. Speed waits while a game is running, but colors go through on
 * every tick. The button therefore has nothing left to apply: it hides the window and notes the
 * closing.
 */
#include "windows/tform2.h"

#include <array>

using toolkit::Color;
using toolkit::Rect;

namespace {

// One speed step: a shorter interval means a faster parasite, shown by a fuller gauge.
struct SpeedRow
{
    const char *caption;
    std::uint32_t interval;
    int progress;
    Color gaugeColor;
};

// By the track bar's position.
constexpr std::array<SpeedRow, 6> speedTable{{
    {"Nejnižší", 500, 0, toolkit::clBlack},
    {"Nízká", 250, 20, toolkit::clRed},
    {"Střední", 100, 40, toolkit::clOlive},
    {"Vyšší", 75, 60, toolkit::clYellow},
    {"Nejvyšší", 50, 80, toolkit::clGreen},
    {"Neuvěřitelná", 20, 100, toolkit::clLime},
}};

// The head color goes to piece 1, the body color to the rest.
struct ParasiteColors
{
    Color head;
    Color body;
};

toolkit::Font titleFont()
{
    toolkit::Font font;
    font.height = -13;
    font.bold = true;
    return font;
}

} // namespace

// Group boxes are built before the controls that take them as parent; members initialise in the
// header's order, so keep that order there. The track bar's 0 to 5 must match the six rows of
// speedTable, since its position is used as an index.
TForm2::TForm2(const Ties &ties)
    : Window(ties.revision, "Form2", "Parazit", Rect{330, 199, 246, 175},
             toolkit::FrameStyle::Sizeable, false),
      Label1(*this, "Label1", Rect::at(0, 0), "Nastavení parazita", titleFont()),
      Button1(*this, "Button1", Rect{8, 136, 233, 33}, "Uložit a zavřít"),
      GroupBox1(*this, "GroupBox1", Rect{8, 24, 121, 105}, "Rychlost"),
      TrackBar1(GroupBox1, "TrackBar1", Rect{8, 16, 105, 45}, 0, 5, 2),
      Label3(GroupBox1, "Label3", Rect::at(8, 64), "Nejnižší"),
      Gauge1(GroupBox1, "Gauge1", Rect{8, 80, 100, 17}),
      GroupBox2(*this, "GroupBox2", Rect{136, 24, 105, 105}, "Barva"),
      RadioButton1(GroupBox2, "RadioButton1", Rect{8, 24, 81, 17}, "Modrá", true),
      RadioButton2(GroupBox2, "RadioButton2", Rect{8, 40, 89, 17}, "Šedá"),
      RadioButton3(GroupBox2, "RadioButton3", Rect{8, 56, 89, 17}, "Hnědá"),
      RadioButton4(GroupBox2, "RadioButton4", Rect{8, 72, 89, 17}, "Růžová"),
      Timer1(ties.scheduler, "Form2.Timer1", 1, true, toolkit::TimerPromise::ReadsOnlyTheModel),
      parasiteTimer_(ties.parasiteTimer), pieces_(ties.pieces), game_(ties.game),
      isGameInProgress_(ties.isGameInProgress)
{
    setIcon(ties.icon);
    Button1.onClick = [this] { Button1Click(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
}

void TForm2::Timer1Timer()
{
    // A bar moved during a game takes effect at the first tick after it ends. Position 3, for
    // example, sets interval 75, progress 60 and a yellow gauge.
    if (!isGameInProgress_()) {
        const SpeedRow &row = speedTable[static_cast<std::size_t>(TrackBar1.position())];
        Label3.setCaption(row.caption);
        parasiteTimer_.setInterval(row.interval);
        Gauge1.setProgress(row.progress);
        Gauge1.setForeColor(row.gaugeColor);
    }

    // Blue is the fallback, which is why RadioButton1 is not tested.
    ParasiteColors colors{toolkit::clBackground, toolkit::clAqua};
    if (RadioButton2.isChecked()) {
        colors = {toolkit::clGray, Color::rgb(128, 128, 192)};
    } else if (RadioButton3.isChecked()) {
        colors = {Color::rgb(64, 0, 0), Color::rgb(128, 64, 64)};
    } else if (RadioButton4.isChecked()) {
        colors = {toolkit::clPurple, toolkit::clFuchsia};
    }
    // Pieces are numbered from 1, so the body loop starts at 2 and includes parasiteCount.
    pieces_.parasite(1).setFillColor(colors.head);
    for (int j = 2; j <= board::parasiteCount; ++j) {
        pieces_.parasite(j).setFillColor(colors.body);
    }
}

void TForm2::Button1Click()
{
    hide();
    game_.ParasiteWindowClosed = 1;
}
