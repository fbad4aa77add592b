#include "event_loop/scheduler_driver.h"
#include "message_box/qt_message_box.h"
#include "mirrors/frontend.h"
#include "platform/alsa_tone.h"
#include "platform/jpeg_loader.h"
#include "platform/system_text.h"
#include "program/program.h"
#include "startup/display_choice.h"
#include "startup/painter_threads.h"
#include "startup/resource_limits.h"
#include "startup/standard_streams.h"
#include "startup/start_watchdog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// The installed game's data folder, beside the folder of the program; none in a build.
std::string installedPictures()
{
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" KOLOVRAT_DATA_FROM_PROGRAM);
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder).toStdString() : std::string();
}

} // namespace

int main(int argc, char *argv[])
{
    startup::openClosedStandardStreams();
    // A sound server or pipe that goes away mid-tone must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    startup::shareTheHeapUnderAnAddressLimit();
    platform::useUtf8Encoding();
    const auto refuse = [](const std::string &problem) {
        std::fprintf(stderr, "Project1: %s\n", problem.c_str());
        return 1;
    };
    // Qt aborts with a core dump without a display or short of memory or descriptors,
    // and waits for ever for a server that takes the connection and never answers, or
    // for a thread it could not start: the program says why instead.
    for (const auto check : {startup::addressSpaceProblem, startup::descriptorsProblem}) {
        if (const std::string problem = check(); !problem.empty()) {
            return refuse(problem);
        }
    }
    startup::StartWatchdog watchdog;
    if (const std::string problem = startup::chooseDisplay(watchdog); !problem.empty()) {
        return refuse(problem);
    }
    const int threads =
        startup::platformThreads(qEnvironmentVariable("QT_QPA_PLATFORM").toStdString()) +
        startup::painterHelperThreads();
    if (std::string problem = startup::threadsProblem(threads); !problem.empty()) {
        // Short of room for the watchdog beside Qt's threads, the start goes unwatched.
        watchdog.stop();
        if (problem = startup::threadsProblem(threads); !problem.empty()) {
            return refuse(problem);
        }
    }
    if (const int error = startup::startPainterHelper(); error != 0) {
        std::fprintf(stderr, "Project1: %s\n", startup::threadsError(error).c_str());
        // Not a return: Qt's pool, as the program ends, would wait for the helper that
        // never started.
        std::_Exit(1);
    }
    // Each repaint of a few 9 × 9 cells, sent through X11 shared memory, waits for the
    // server's word that it is done. Sent in the request itself, the idle program wakes
    // a quarter as often and takes a third less CPU, for 1 MB more of the desktop's
    // memory (docs/benchmarks.md). A setting of the user's wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    // The program's name, the window class the menu entry names, also where it is
    // started through the kolovrat5 command.
    QCoreApplication::setApplicationName(QStringLiteral("Project1"));
    QApplication application(argc, argv);
    // The menu entry the running windows belong to: a dock matches them by it (the
    // Wayland app id; on X11 the entry names the window class).
    QGuiApplication::setDesktopFileName(QStringLiteral("kolovrat5"));

    try {
        toolkit::SteadyClock clock;
        toolkit::Scheduler scheduler(clock);
        event_loop::SchedulerDriver driver(scheduler);
        platform::AlsaTone tone(clock);
        message_box::QtMessageBox messageBox(driver);
        toolkit::MonotonicCounter counter;
        platform::JpegLoader pictures(installedPictures());
        Program program({scheduler, tone, messageBox, counter, pictures});
        mirrors::Frontend frontend(program, &driver.repaints());
        messageBox.setDefaultOwner(&frontend.mainWindow());
        // The program ends with its main window, whatever else is still open. exit(),
        // not quit(): quit() first asks every window to close, and the windows without
        // title buttons refuse.
        frontend.mainWindow().onClosed = [] { QCoreApplication::exit(0); };
        driver.rearm();
        if (driver.hasFailed()) {
            return 1;
        }
        watchdog.watchTheEventLoop();
        return application.exec();
    } catch (const std::exception &error) {
        // Set-up failed (the kernel timer, say): say why rather than abort.
        std::fprintf(stderr, "Project1: %s\n", error.what());
        return 1;
    }
}
