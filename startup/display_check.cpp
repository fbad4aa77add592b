#include "startup/display_check.h"

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace frontend {

namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether a Unix socket takes a connection; `abstract`: in the abstract namespace,
// where the X server listens first.
bool socketAnswers(const std::string &path, bool abstract)
{
    sockaddr_un address{};
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) {
        return false;
    }
    const bool answers =
        connect(socketFd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    close(socketFd);
    return answers;
}

} // namespace

bool xDisplayAnswers()
{
    if (!isSet("DISPLAY")) {
        return false;
    }
    // A local display (":0", ":1.0") answers on its socket, which costs no more than
    // a connect; any other is asked through a whole X connection.
    std::string host;
    int display = 0;
    char *hostName = nullptr;
    if (xcb_parse_display(nullptr, &hostName, &display, nullptr) != 0) {
        host = hostName;
        std::free(hostName);
        if (host.empty() || host == "unix") {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
            return socketAnswers(path, true) || socketAnswers(path, false);
        }
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool waylandCompositorAnswers()
{
    if (!isSet("WAYLAND_DISPLAY")) {
        return false;
    }
    std::string path = std::getenv("WAYLAND_DISPLAY");
    if (path.front() != '/') {
        if (!isSet("XDG_RUNTIME_DIR")) {
            return false;
        }
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + path;
    }
    return socketAnswers(path, false);
}

bool chooseDisplay()
{
    // In a Wayland session the program runs through XWayland where it can: Wayland
    // lets no program place its windows, and puts its own close button on every title
    // bar. A platform that the user names wins.
    const char *named = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = named != nullptr ? named : "";
    if (platform.empty()) {
        const char *chosen = xDisplayAnswers()            ? "xcb"
                             : waylandCompositorAnswers() ? "wayland"
                                                          : nullptr;
        return chosen != nullptr && setenv("QT_QPA_PLATFORM", chosen, 1) == 0;
    }
    if (platform == "xcb") {
        return xDisplayAnswers();
    }
    if (platform == "wayland") {
        return waylandCompositorAnswers();
    }
    return true; // another of Qt's platforms: Qt's to judge
}

} // namespace frontend
