/*
 * Hands the services to its members and itself to the four forms, then shows Form1.
 */
#include "main_window/program.h"

Program::Program(const Services &services)
    : scheduler(services.scheduler), tone(services.tone), messageBox(services.messageBox),
      pictures(services.pictures), random(services.counter), Form1(*this), Form2(*this),
      Form3(*this), Form4(*this)
{
    Form1.show();
}
