#include "startup/display_choice.h"

#include "startup/start_watchdog.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace startup {

namespace {

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string silentFor(const std::string &server)
{
    return server + " přijal spojení, ale do " + StartWatchdog::patienceInWords + " neodpověděl";
}

// Empty where the X server lets the program in; else why not. xcb_connect parses
// every form of DISPLAY and sends the user's authorization, as Qt's connection will;
// a server's refusal it prints itself.
std::string xProblem(StartWatchdog &watchdog)
{
    const std::string display = variable("DISPLAY");
    if (display.empty()) {
        return "nenalezen displej X (proměnná DISPLAY)";
    }
    watchdog.waitingFor(silentFor("X server displeje " + display));
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool refused = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    watchdog.waitingFor("");
    return refused
               ? "k displeji X " + display + " se nelze připojit (proměnné DISPLAY a XAUTHORITY)"
               : "";
}

// Empty where the Wayland compositor answers; else why not.
std::string waylandProblem(StartWatchdog &watchdog)
{
    // A socket handed over by the compositor is the program's one connection to it:
    // libwayland takes it, so only Qt's may.
    if (!variable("WAYLAND_SOCKET").empty()) {
        return "";
    }
    const std::string display =
        variable("WAYLAND_DISPLAY").empty() ? "wayland-0" : variable("WAYLAND_DISPLAY");
    watchdog.waitingFor(silentFor("kompozitor Waylandu " + display));
    wl_display *connection = wl_display_connect(nullptr);
    const bool answered = connection != nullptr && wl_display_roundtrip(connection) >= 0;
    if (connection != nullptr) {
        wl_display_disconnect(connection);
    }
    watchdog.waitingFor("");
    return answered ? "" : "ke kompozitoru Waylandu " + display + " se nelze připojit";
}

bool waylandNamed()
{
    return !variable("WAYLAND_DISPLAY").empty() || !variable("WAYLAND_SOCKET").empty();
}

} // namespace

std::string chooseDisplay(StartWatchdog &watchdog)
{
    // In a Wayland session the program runs through XWayland where it can: Wayland
    // lets no program place its windows, and puts its own close button on every title
    // bar. The platforms the user names win, tried in their order as Qt tries them.
    const std::string named = variable("QT_QPA_PLATFORM");
    const std::string platforms = named.empty() ? waylandNamed() ? "xcb;wayland" : "xcb" : named;
    std::vector<std::string> problems;
    std::size_t start = 0;
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string platform = platforms.substr(start, end - start);
        start = end + 1;
        const std::string_view name = std::string_view(platform).substr(0, platform.find(':'));
        std::string problem;
        if (name == "xcb") {
            problem = xProblem(watchdog);
        } else if (name.substr(0, 7) == "wayland") {
            problem = waylandProblem(watchdog);
        } else if (name.empty()) {
            continue;
        } // else another of Qt's platforms: Qt's to judge
        if (problem.empty()) {
            return setenv("QT_QPA_PLATFORM", platform.c_str(), 1) == 0
                       ? ""
                       : "nelze nastavit proměnnou QT_QPA_PLATFORM";
        }
        problems.push_back(std::move(problem));
    }
    std::string why = "program potřebuje grafické sezení";
    if (named.empty() && variable("DISPLAY").empty() && !waylandNamed()) {
        return why + ", nenalezen žádný displej X ani Wayland (proměnné DISPLAY a WAYLAND_DISPLAY)";
    }
    for (const std::string &problem : problems) {
        why += (&problem == &problems.front() ? ": " : "; ") + problem;
    }
    return why;
}

} // namespace startup
