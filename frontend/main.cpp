#include "frontend/frontend.h"
#include "frontend/qt_message_box.h"
#include "frontend/scheduler_driver.h"
#include "main_window/program.h"
#include "toolkit/alsa_tone.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    toolkit::SteadyClock clock;
    toolkit::Scheduler scheduler(clock);
#ifdef KOLOVRAT_EVERY_RUN
    scheduler.setLeavesOutIdleRuns(false);
#endif
    frontend::SchedulerDriver driver(scheduler);
    toolkit::AlsaTone tone(clock);
    frontend::QtMessageBox messageBox(driver);
    toolkit::MonotonicCounter counter;
    toolkit::JpegLoader pictures;

    Program program(Services{scheduler, tone, messageBox, counter, pictures});
    frontend::Frontend frontend(program);
    // The program ends with its main window, whatever else is still open.
    frontend.mainWindow().onClosed = [] { QApplication::quit(); };
    driver.rearm();
    return application.exec();
}
