#include "startup/display_check.h"

#include "startup/server_probe.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace frontend {

namespace {

using namespace std::string_view_literals;

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The opening of an X connection, little-endian, protocol 11.0, no authorization: any
// server answers it at once, with a refusal where it wants one.
constexpr std::string_view xGreeting = "l\0\x0b\0\0\0\0\0\0\0\0\0"sv;

// wl_display.sync(2): the compositor answers with wl_callback.done.
constexpr std::string_view waylandGreeting = "\x01\0\0\0\0\0\x0c\0\x02\0\0\0"sv;

ServerReply xDisplayReply()
{
    if (variable("DISPLAY").empty()) {
        return ServerReply::Unreachable;
    }
    char *hostName = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &hostName, &display, nullptr) == 0) {
        return ServerReply::Unreachable;
    }
    const std::string host = hostName;
    std::free(hostName);
    if (host.empty() || host == "unix") {
        // Where xcb looks: the abstract socket first, then the file.
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
        const ServerReply reply = greetUnixSocket(path, true, xGreeting);
        return reply != ServerReply::Unreachable ? reply : greetUnixSocket(path, false, xGreeting);
    }
    if (host.front() == '/') {
        return greetUnixSocket(host, false, xGreeting);
    }
    return greetTcpServer(host, 6000 + display, xGreeting);
}

ServerReply waylandCompositorReply()
{
    std::string path = variable("WAYLAND_DISPLAY");
    if (path.empty()) {
        return ServerReply::Unreachable;
    }
    if (path.front() != '/') {
        if (variable("XDG_RUNTIME_DIR").empty()) {
            return ServerReply::Unreachable;
        }
        path = variable("XDG_RUNTIME_DIR") + "/" + path;
    }
    return greetUnixSocket(path, false, waylandGreeting);
}

std::string silentX()
{
    return "X server displeje " + variable("DISPLAY") + " přijal spojení, ale do " +
           replyTimeLimitInWords + " neodpověděl";
}

std::string silentWayland()
{
    return "kompozitor Waylandu " + variable("WAYLAND_DISPLAY") + " přijal spojení, ale do " +
           replyTimeLimitInWords + " neodpověděl";
}

const std::string noDisplay = "program potřebuje grafické sezení, nenalezen žádný displej X "
                              "ani Wayland (proměnné DISPLAY a WAYLAND_DISPLAY)";

// Why the program cannot start on a display that replied so; empty where it answered.
std::string problemOf(ServerReply reply, const std::string &silent)
{
    return reply == ServerReply::Answered ? "" : reply == ServerReply::Silent ? silent : noDisplay;
}

} // namespace

std::string chooseDisplay()
{
    // In a Wayland session the program runs through XWayland where it can: Wayland
    // lets no program place its windows, and puts its own close button on every title
    // bar. A platform that the user names wins.
    const std::string platform = variable("QT_QPA_PLATFORM");
    if (platform.empty()) {
        const ServerReply x = xDisplayReply();
        if (x == ServerReply::Answered) {
            return setenv("QT_QPA_PLATFORM", "xcb", 1) == 0 ? "" : noDisplay;
        }
        const ServerReply wayland = waylandCompositorReply();
        if (wayland == ServerReply::Answered) {
            return setenv("QT_QPA_PLATFORM", "wayland", 1) == 0 ? "" : noDisplay;
        }
        return x == ServerReply::Silent         ? silentX()
               : wayland == ServerReply::Silent ? silentWayland()
                                                : noDisplay;
    }
    if (platform == "xcb") {
        return problemOf(xDisplayReply(), silentX());
    }
    if (platform == "wayland") {
        return problemOf(waylandCompositorReply(), silentWayland());
    }
    return ""; // another of Qt's platforms: Qt's to judge
}

} // namespace frontend
