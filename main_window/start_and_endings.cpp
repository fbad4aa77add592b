// START, the game clock and the two endings of a game.
#include "board/random_cell.h"
#include "main_window/tform1.h"
#include "toolkit/model_revision.h"

#include <charconv>
#include <string>

namespace {

// START and both endings give the status caption this height; until the first START it has the
// constructor's -11.
constexpr int statusFontHeight = 12;

} // namespace

void TForm1::Button1Click()
{
    // The disabled button is also the mark of a running game: isGameInProgress() reads nothing
    // else.
    Button1.setEnabled(false);
    game.Paused = 0;
    Label8.setCaption("Hraješ!!!");
    Label8.setFontColor(toolkit::clGreen);
    Label8.setFontHeight(statusFontHeight);
    Timer2.setEnabled(true);
    Timer3.setEnabled(true);
    Timer1.setEnabled(true);
    // The settings poller rests during the game. The settings panel is disabled below, so the
    // choices read here hold until an ending enables it again.
    Timer4.setEnabled(false);
    Timer7.setEnabled(CheckBox4.isChecked());
    Timer6.setEnabled(CheckBox3.isChecked());
    game.PoisonSlot = 1;
    if (CheckBox5.isChecked()) {
        for (int j = 1; j <= board::parasiteCount; ++j) {
            board::moveTo(pieces.parasite(j), {200, 208 + board::cellStep * j});
        }
        Timer8.setEnabled(true);
    } else {
        pieces.parkParasite();
        Timer8.setEnabled(false);
    }
    game.Direction = board::direction::left;
    GroupBox3.setEnabled(false);
    // The movement task and the referee are both handed this timer, so each game sets the starting
    // interval anew.
    Timer1.setInterval(500);
    Label6.setCaption("0");
    Label2.setCaption("3");
    pieces.parkPoison();
    // Segments 1 to 4 take their start cells and the rest are parked, which clears the previous
    // snake off the board.
    for (int k = 1; k <= 4; ++k) {
        board::moveTo(pieces.segment(k), board::Pieces::segmentStart(k));
    }
    pieces.parkSegmentsFrom(5);
    // Reseeded before the food is placed, so its first cell already comes from the new sequence.
    random_.reseed();
    game.SnakeLength = 3;
    const board::Position food = board::randomCell(random_, board::CellRange::Food);
    game.FoodLeft = food.left;
    game.FoodTop = food.top;
    board::moveTo(pieces.food(), food);
}

void TForm1::Timer3Timer()
{
    const std::string &text = Label6.caption();
    // The caption itself holds the count. If it does not parse, from_chars leaves the zero and the
    // clock goes on from 1.
    std::int32_t tenths = 0;
    std::from_chars(text.data(), text.data() + text.size(), tenths);
    // No poller reads the clock figure: its ten changes a second wake none of them.
    const toolkit::ModelRevision::UnreadByPollers unread(modelRevision());
    Label6.setCaption(std::to_string(tenths + 1));
}

void TForm1::winEnding()
{
    if (CheckBox1.isChecked()) {
        // 52 tones of 50 ms, from 100 to 610 Hz, before the long last one.
        for (std::uint32_t frequency = 100; frequency <= 610; frequency += 10) {
            tone_.play(frequency, 50);
        }
        tone_.play(1000, 100);
    }
    Button1.setEnabled(true);
    Label8.setCaption("Vítěz!!!");
    Label8.setFontColor(toolkit::clGreen);
    Label8.setFontHeight(statusFontHeight);
    Timer2.setEnabled(false);
    Timer3.setEnabled(false);
    Timer1.setEnabled(false);
    Timer4.setEnabled(true);
    GroupBox3.setEnabled(true);
    // The box comes last because timers go on firing while it is open: by now the game's clock,
    // movement and referee are stopped and the settings poller runs again.
    messageBox_.show("Gratuluji, vyhráli jste! Vaše skóre je: " + Label6.caption(),
                     toolkit::MessageIcon::None);
}

void TForm1::gameOverEnding()
{
    Timer1.setEnabled(false);
    Timer3.setEnabled(false);
    Button1.setEnabled(true);
    GroupBox3.setEnabled(true);
    Timer4.setEnabled(true);
    if (CheckBox1.isChecked()) {
        // Five tones, 1000 down to 200. The unsigned counter then reaches exactly 0, which ends
        // the loop without wrapping round.
        for (std::uint32_t frequency = 1000; frequency >= 200; frequency -= 200) {
            tone_.play(frequency, 100);
        }
    }
    Label8.setCaption("GEJM OUVER");
    Label8.setFontColor(toolkit::clRed);
    Label8.setFontHeight(statusFontHeight);
    Timer2.setEnabled(false);
    Timer7.setEnabled(false);
}
