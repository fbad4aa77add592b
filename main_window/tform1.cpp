/*
 * Builds the main window and passes the runs of its timers to the game rules. The constructor lays
 * out the widgets and binds their events; most timer handlers then bundle references to the
 * pieces, the game variables and the widgets a rule needs, and call that rule. The rules therefore
 * share their state through this form and keep none of it here in the handlers. connect() has to
 * come before any timer runs, because two timers are enabled from the start and their handlers use
 * the windows it supplies.
 */
#include "main_window/tform1.h"

#include "rules/food_color_task.h"
#include "rules/movement_task.h"
#include "rules/parasite_task.h"
#include "rules/poison_spawner.h"
#include "rules/referee_task.h"
#include "rules/wall_guard.h"

using toolkit::Rect;

namespace {

toolkit::Font boldFont(int height)
{
    toolkit::Font font;
    font.height = height;
    font.bold = true;
    return font;
}

toolkit::Font titleFont()
{
    toolkit::Font font;
    font.name = "Verdana";
    font.height = -20;
    font.bold = true;
    return font;
}

// The settings check boxes differ only in their top: rows 16 apart from 24 to 88, each box 17
// high.
Rect option(int top)
{
    return Rect{8, top, 169, 17};
}

} // namespace

// Members are initialised in the order the class declares them, so each group box exists before
// the controls that name it as their parent. Only Timer4 and Timer5 start enabled; START switches
// on the others, some of them depending on the settings.
TForm1::TForm1(const Ties &ties)
    : Window(ties.revision, "Form1", "Kolovrat 5", Rect{241, 208, 656, 410},
             toolkit::FrameStyle::Sizeable, true),
      game(ties.revision), GroupBox1(*this, "GroupBox1", Rect{0, 0, 457, 401}, "Hrací plán"),
      pieces(GroupBox1), GroupBox2(*this, "GroupBox2", Rect{464, 0, 129, 89}, "Score"),
      Label5(GroupBox2, "Label5", Rect::at(16, 16), "Čas:"),
      Label6(GroupBox2, "Label6", Rect::at(64, 16), "0"),
      Label1(GroupBox2, "Label1", Rect::at(16, 32), "Délka:"),
      Label2(GroupBox2, "Label2", Rect::at(64, 32), "3"),
      Label3(GroupBox2, "Label3", Rect::at(16, 48), "Rychlost:"),
      Label4(GroupBox2, "Label4", Rect::at(64, 48), "1"),
      Label9(GroupBox2, "Label9", Rect::at(16, 64), "Rychlost parazita:"),
      Label10(GroupBox2, "Label10", Rect::at(104, 64), "0"),
      GroupBox3(*this, "GroupBox3", Rect{464, 96, 185, 217}, "Nastavení"),
      CheckBox1(GroupBox3, "CheckBox1", option(24), "Zvuky"),
      CheckBox2(GroupBox3, "CheckBox2", option(40), "Ukousnutí ocasu"),
      CheckBox3(GroupBox3, "CheckBox3", option(56), "Otrávená potrava"),
      CheckBox4(GroupBox3, "CheckBox4", option(72), "Zakázat nabourání"),
      CheckBox5(GroupBox3, "CheckBox5", option(88), "Parazit"),
      GroupBox4(GroupBox3, "GroupBox4", Rect{8, 112, 73, 97}, "Barva hada"),
      RadioButton1(GroupBox4, "RadioButton1", Rect{8, 24, 60, 17}, "Červený", true),
      RadioButton2(GroupBox4, "RadioButton2", Rect{8, 40, 60, 17}, "Modrý"),
      RadioButton3(GroupBox4, "RadioButton3", Rect{8, 56, 60, 17}, "Zelený"),
      RadioButton4(GroupBox4, "RadioButton4", Rect{8, 72, 60, 17}, "Žlutý"),
      GroupBox5(GroupBox3, "GroupBox5", Rect{88, 112, 89, 97}, "Obrázek pozadí"),
      RadioButton5(GroupBox5, "RadioButton5", Rect{8, 24, 76, 17}, "Žádný", true),
      RadioButton6(GroupBox5, "RadioButton6", Rect{8, 40, 76, 17}, "pozadi 1"),
      RadioButton7(GroupBox5, "RadioButton7", Rect{8, 56, 76, 17}, "pozadi 2"),
      RadioButton8(GroupBox5, "RadioButton8", Rect{8, 72, 76, 17}, "pozadi 3"),
      Button1(*this, "Button1", Rect{592, 24, 57, 65}, "START"),
      Button2(*this, "Button2", Rect{592, 0, 57, 25}, "Nápověda"),
      Label7(*this, "Label7", Rect::at(480, 320), "KOLOVRAT 5", titleFont()),
      Label8(*this, "Label8", Rect::at(472, 368), "Nejprve nastavuj, potom hraj!", boldFont(-11)),
      // The pollers promise to read only the model, so that idle runs may be left out.
      Timer1(ties.scheduler, "Timer1", 500, false),
      Timer2(ties.scheduler, "Timer2", 1, false, toolkit::TimerPromise::ReadsOnlyTheModel),
      Timer3(ties.scheduler, "Timer3", 100, false),
      Timer4(ties.scheduler, "Timer4", 1, true, toolkit::TimerPromise::ReadsOnlyTheModel),
      Timer5(ties.scheduler, "Timer5", 100, true), Timer6(ties.scheduler, "Timer6", 2000, false),
      Timer7(ties.scheduler, "Timer7", 1, false, toolkit::TimerPromise::ReadsOnlyTheModel),
      Timer8(ties.scheduler, "Timer8", 100, false), tone_(ties.tone), messageBox_(ties.messageBox),
      pictures_(ties.pictures), random_(ties.random), requestedPicture_(ties.revision)
{
    setIcon(ties.icon);
    // Has to be marked before the label's mirror is created: LabelMirror reads the mark once, in
    // its constructor, and announces later changes of the caption by it.
    Label8.markAsStatus();
    // The callbacks capture this, so the form must stay at its address for as long as a button, a
    // key or a timer can call them.
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    onKeyPress = [this](const std::string &key) { FormKeyPress(key); };
    Timer1.onTimer = [this] { Timer1Timer(); };
    Timer2.onTimer = [this] { Timer2Timer(); };
    Timer3.onTimer = [this] { Timer3Timer(); };
    Timer4.onTimer = [this] { Timer4Timer(); };
    Timer5.onTimer = [this] { Timer5Timer(); };
    Timer6.onTimer = [this] { Timer6Timer(); };
    Timer7.onTimer = [this] { Timer7Timer(); };
    Timer8.onTimer = [this] { Timer8Timer(); };
}

void TForm1::connect(const LaterWindows &windows)
{
    // LaterWindows holds references and cannot be assigned to, so it is constructed in place. The
    // windows behind the references must outlive their use here.
    later_.emplace(windows);
}

void TForm1::Button2Click()
{
    later().help.show();
}

void TForm1::Timer1Timer()
{
    // The form goes in as the rules' GameWindow, the interface through which a task reaches the
    // endings and beep() without knowing the form's class.
    rules::runMovementTask({pieces, game, Timer1, random_, *this});
}

void TForm1::Timer2Timer()
{
    // The check boxes go in by reference and are read live, but their panel is disabled during a
    // game, so the player cannot change them halfway.
    rules::runRefereeTask(
        {pieces, game, Label2, Label4, Timer1, CheckBox2, CheckBox4, tone_, *this});
}

void TForm1::Timer5Timer()
{
    // Neither START nor the endings touch Timer5, so this task runs between games as well.
    rules::runFoodColorTask({pieces.food(), later().foodSample, random_});
}

void TForm1::Timer6Timer()
{
    // START enables this timer only with CheckBox3 ticked, so the task need not be told of the
    // setting.
    rules::runPoisonSpawner({pieces, game, random_});
}

void TForm1::Timer7Timer()
{
    // Runs at an interval of 1, far shorter than the movement's 500, and only if CheckBox4 was
    // ticked at START.
    rules::runWallGuard({pieces, game});
}

void TForm1::Timer8Timer()
{
    // The task gets its own timer along with Label10, the figure for its interval.
    rules::runParasiteTask({pieces, game, Timer8, Label10, random_});
}

void TForm1::beep(std::uint32_t frequencyHz, std::uint32_t durationMs)
{
    // Tested at each call, so callers need not ask about the setting themselves.
    if (CheckBox1.isChecked()) {
        tone_.play(frequencyHz, durationMs);
    }
}
