#pragma once

#include "board/game_variables.h"
#include "board/pieces.h"
#include "rules/game_window.h"
#include "toolkit/message_box.h"
#include "toolkit/picture_loader.h"
#include "toolkit/random_generator.h"
#include "toolkit/scheduler.h"
#include "toolkit/timer.h"
#include "toolkit/tone.h"
#include "toolkit/tracked.h"
#include "toolkit/verify.h"
#include "toolkit/widgets.h"

#include <memory>
#include <optional>
#include <string>

// The main window: the board, the score panel, the settings panel, START and help.
class TForm1 : public toolkit::Window, public rules::GameWindow
{
public:
    // What the main window works with from the start.
    struct Ties
    {
        toolkit::ModelRevision &revision;
        toolkit::Scheduler &scheduler;
        toolkit::Tone &tone;
        toolkit::MessageBox &messageBox;
        toolkit::PictureLoader &pictures;
        toolkit::RandomGenerator &random;
        std::shared_ptr<const toolkit::Picture> icon;
    };

    // The help window's table of keys, which the keyboard obeys as it stands.
    struct KeyBindings
    {
        const toolkit::Label &up;
        const toolkit::Label &down;
        const toolkit::Label &left;
        const toolkit::Label &right;
        const toolkit::Label &stop;
    };

    // What it drives of the windows created after it, connected once they exist.
    struct LaterWindows
    {
        toolkit::Window &parasiteSettings; // follows "Parazit" between games
        toolkit::Window &help;             // opened by "Nápověda"
        toolkit::Shape &foodSample;        // the help window's, which the food's flicker follows
        KeyBindings keys;
    };

    explicit TForm1(const Ties &ties);
    // Before the first run of any timer.
    void connect(const LaterWindows &windows);

    // The variables the periodic tasks share.
    board::GameVariables game;

    // Board panel "Hrací plán" with the background image and every piece.
    toolkit::GroupBox GroupBox1;
    board::Pieces pieces;

    // Score panel.
    toolkit::GroupBox GroupBox2;
    toolkit::Label Label5;  // "Čas:"
    toolkit::Label Label6;  // clock figure, the score in tenths of a second
    toolkit::Label Label1;  // "Délka:"
    toolkit::Label Label2;  // length figure
    toolkit::Label Label3;  // "Rychlost:"
    toolkit::Label Label4;  // movement interval figure
    toolkit::Label Label9;  // "Rychlost parazita:"
    toolkit::Label Label10; // parasite interval figure

    // Settings panel, enabled only between games.
    toolkit::GroupBox GroupBox3;
    toolkit::CheckBox CheckBox1; // sounds
    toolkit::CheckBox CheckBox2; // tail biting
    toolkit::CheckBox CheckBox3; // poisoned food
    toolkit::CheckBox CheckBox4; // crashes disabled
    toolkit::CheckBox CheckBox5; // parasite
    toolkit::GroupBox GroupBox4; // snake color
    toolkit::RadioButton RadioButton1;
    toolkit::RadioButton RadioButton2;
    toolkit::RadioButton RadioButton3;
    toolkit::RadioButton RadioButton4;
    toolkit::GroupBox GroupBox5; // background picture
    toolkit::RadioButton RadioButton5;
    toolkit::RadioButton RadioButton6;
    toolkit::RadioButton RadioButton7;
    toolkit::RadioButton RadioButton8;

    toolkit::Button Button1; // START
    toolkit::Button Button2; // help
    toolkit::Label Label7;   // "KOLOVRAT 5"
    toolkit::Label Label8;   // status caption

    toolkit::Timer Timer1; // movement task
    toolkit::Timer Timer2; // referee task
    toolkit::Timer Timer3; // game clock
    toolkit::Timer Timer4; // settings poller
    toolkit::Timer Timer5; // food color task
    toolkit::Timer Timer6; // poison spawner
    toolkit::Timer Timer7; // wall guard
    toolkit::Timer Timer8; // parasite task

    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void Timer7Timer();
    void Timer8Timer();
    void FormKeyPress(const std::string &key);

    // The two endings of a game: the movement task calls the win, the referee game over.
    void winEnding() override;
    void gameOverEnding() override;

    bool isGameInProgress() const { return !Button1.isEnabled(); }
    // A tone that sounds only with "Zvuky" ticked.
    void beep(std::uint32_t frequencyHz, std::uint32_t durationMs) override;

private:
    void showChosenPicture();
    const LaterWindows &later() const
    {
        KOLOVRAT_VERIFY(later_.has_value()); // connected before any timer runs
        return *later_;
    }

    toolkit::Tone &tone_;
    toolkit::MessageBox &messageBox_;
    toolkit::PictureLoader &pictures_;
    toolkit::RandomGenerator &random_;
    std::optional<LaterWindows> later_;
    // The picture file last asked for: it is decoded once per choice, and a failed
    // load is reported once rather than on every run.
    toolkit::Tracked<std::string> requestedPicture_;
};
