#include "event_loop/scheduler_driver.h"
#include "message_box/qt_message_box.h"
#include "mirrors/frontend.h"
#include "platform/alsa_tone.h"
#include "platform/jpeg_loader.h"
#include "platform/system_text.h"
#include "program/program.h"
#include "startup/painter_threads.h"
#include "startup/qt_messages.h"
#include "startup/resource_limits.h"
#include "startup/standard_streams.h"
#include "startup/start_watchdog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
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

int play(QApplication &application)
{
    toolkit::SteadyClock clock;
    toolkit::Scheduler scheduler(clock);
    event_loop::SchedulerDriver driver(scheduler);
    platform::AlsaTone tone(clock);
    message_box::QtMessageBox messageBox(driver);
    toolkit::MonotonicCounter counter;
    platform::JpegLoader pictures(installedPictures());
    Program program({scheduler, tone, messageBox, counter, pictures});
    mirrors::Frontend frontend(program, driver.repaints());
    messageBox.setDefaultOwner(&frontend.mainWindow());
    // The program ends with its main window, whatever else is still open. exit(), not
    // quit(): quit() first asks every window to close, and the windows without title
    // buttons refuse.
    frontend.mainWindow().onClosed = [] { QCoreApplication::exit(0); };
    driver.rearm();
    return driver.hasFailed() ? 1 : application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    startup::openClosedStandardStreams();
    // A sound server or pipe that goes away mid-tone must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    startup::shareTheHeapUnderAnAddressLimit();
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt before 6.8 keeps a C library encoding that is not UTF-8, and Xlib then reads
    // the window titles Qt hands it in UTF-8 as Latin-1. (Qt 6.8 switches by itself.)
    platform::useUtf8Encoding();
#endif
    startup::answerQtMessages();
    // Short of these GLib aborts and Qt freezes or crashes, without a word.
    for (const auto check : {startup::addressSpaceProblem, startup::descriptorsProblem}) {
        if (const std::string problem = check(); !problem.empty()) {
            std::fprintf(stderr, "Project1: %s\n", problem.c_str());
            return 1;
        }
    }
    // In a Wayland session the program runs through XWayland where it can: Wayland lets
    // no program place its windows. Qt tries the platforms in turn.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                             !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET");
        qputenv("QT_QPA_PLATFORM", wayland ? "xcb;wayland" : "xcb");
    }
    // Qt's threads: its display's event reader (two on Wayland) and D-Bus's.
    startup::StartWatchdog watchdog(3 + startup::painterHelperThreads());
    startup::startPainterHelper();
    // The program's name, the window class the menu entry names, also where it is
    // started through the kolovrat5 command.
    QCoreApplication::setApplicationName(QStringLiteral("Project1"));
    try {
        QApplication application(argc, argv);
        startup::platformStarted(QGuiApplication::platformName());
        // The menu entry the running windows belong to: a dock matches them by it (the
        // Wayland app id; on X11 the entry names the window class).
        QGuiApplication::setDesktopFileName(QStringLiteral("kolovrat5"));
        watchdog.watchTheEventLoop();
        return play(application);
    } catch (const std::exception &error) {
        // Set-up failed (the kernel timer, or short of memory): say why rather than abort.
        std::fprintf(stderr, "Project1: %s\n", error.what());
        return 1;
    }
}
