/*
 * Builds the windows around one shared revision and scheduler, links them, then shows the first.
 */
#include "program/program.h"

#include "program/program_icon.h"

// Members initialize in declaration order, so Form1 must precede Form2, which takes its members.
// The callbacks capture this and look up their form only when called.
Program::Program(const Services &services)
    : scheduler(services.scheduler), random(services.counter),
      Form1({revision, scheduler, services.tone, services.messageBox, services.pictures, random,
             programIcon()}),
      Form2({revision, scheduler, programIcon(), Form1.Timer8, Form1.pieces, Form1.game,
             [this] { return Form1.isGameInProgress(); }}),
      Form3({revision, programIcon(), [this] { Form4.show(); }}),
      Form4({revision, scheduler, programIcon(), services.messageBox,
             [this](const std::string &up, const std::string &down, const std::string &left,
                    const std::string &right,
                    const std::string &stop) { Form3.setBindings(up, down, left, right, stop); }})
{
    // Form1 is constructed before Form2 and Form3, so it receives them here.
    Form1.connect({Form2,
                   Form3,
                   Form3.Shape0,
                   {Form3.Label3, Form3.Label5, Form3.Label7, Form3.Label9, Form3.Label14}});
    scheduler.watch(&revision);
    Form1.show();
}

Program::~Program()
{
    // The scheduler outlives this object, but revision does not.
    scheduler.watch(nullptr);
}
