#include "frontend/display_check.h"
#include "frontend/font_preload.h"
#include "frontend/frontend.h"
#include "frontend/helper_thread.h"
#include "frontend/qt_message_box.h"
#include "frontend/scheduler_driver.h"
#include "frontend/session_bus.h"
#include "platform/alsa_tone.h"
#include "platform/jpeg_loader.h"
#include "platform/process_setup.h"
#include "platform/system_text.h"
#include "program/program.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    platform::setUpProcess();
    // The game repaints a few 9 × 9 cells at a time. Through X11 shared memory each
    // such repaint waits for the server before the next (a round trip, two thread
    // wake-ups); sent in the request itself it costs one write.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    // In a Wayland session the program runs through XWayland where it can: Wayland
    // lets no program place its windows, and puts its own close button on every title
    // bar. A platform that the user names wins. Over SSH, from a service or from a
    // terminal outside the session there is no display at all, and Qt would abort
    // with a core dump: the program says so in its own words.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    bool hasDisplay = true;
    if (platform.isEmpty()) {
        if (frontend::xDisplayAnswers()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else if (frontend::waylandCompositorAnswers()) {
            qputenv("QT_QPA_PLATFORM", "wayland");
        } else {
            hasDisplay = false;
        }
    } else if (platform == "xcb") {
        hasDisplay = frontend::xDisplayAnswers();
    } else if (platform == "wayland") {
        hasDisplay = frontend::waylandCompositorAnswers();
    }
    if (!hasDisplay) {
        std::fprintf(stderr, "Project1: program potřebuje grafické sezení, nenalezen žádný "
                             "displej X ani Wayland (proměnné DISPLAY a WAYLAND_DISPLAY)\n");
        return 1;
    }
    frontend::spareAHopelessBusLaunch();
    // Only now that the environment is settled: fontconfig reads it on its thread.
    frontend::FontPreload fonts;
    QApplication application(argc, argv);
    platform::useUtf8Encoding();
    if (!frontend::keepOneHelperThread()) {
        std::fprintf(stderr, "Project1: nelze spustit pomocné vlákno, programu nezbývá paměť\n");
        return 1;
    }

    try {
        toolkit::SteadyClock clock;
        toolkit::Scheduler scheduler(clock);
        frontend::SchedulerDriver driver(scheduler);
        platform::AlsaTone tone(clock);
        frontend::QtMessageBox messageBox(driver);
        toolkit::MonotonicCounter counter;
        platform::JpegLoader pictures;

#ifdef KOLOVRAT_EVERY_RUN
        constexpr IdleRuns idleRuns = IdleRuns::AllMade;
#else
        constexpr IdleRuns idleRuns = IdleRuns::LeftOut;
#endif
        Program program({scheduler, tone, messageBox, counter, pictures, idleRuns, {}});
        fonts.wait();
        frontend::Frontend frontend(program, &driver.repaints());
        messageBox.setDefaultOwner(&frontend.mainWindow());
        // The program ends with its main window, whatever else is still open.
        // exit(), not quit(): quit() first asks every window to close, and the windows
        // without title buttons refuse.
        frontend.mainWindow().onClosed = [] { QCoreApplication::exit(0); };
        driver.rearm();
        if (driver.hasFailed()) {
            return 1;
        }
        return application.exec();
    } catch (const std::exception &error) {
        // Set-up failed (the kernel timer, say): say why rather than abort.
        std::fprintf(stderr, "Project1: %s\n", error.what());
        return 1;
    }
}
