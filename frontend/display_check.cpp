/*
 * Tells whether a display server can be reached by opening a real connection and dropping it at
 * once; a variable that is unset or empty counts as no display and no connection is tried.
 */
#include "frontend/display_check.h"

#include <xcb/xcb.h>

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

} // namespace

bool xDisplayAnswers()
{
    if (!isSet("DISPLAY")) {
        return false;
    }
    // xcb_connect gives back an object even on failure, so the error is asked of it and it is
    // disconnected either way.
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
    // With XDG_RUNTIME_DIR at /run/user/1000, the name wayland-0 becomes /run/user/1000/wayland-0;
    // an absolute path is taken as it is.
    if (path.front() != '/') {
        if (!isSet("XDG_RUNTIME_DIR")) {
            return false;
        }
        path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/" + path;
    }
    sockaddr_un address{};
    // The terminating zero must fit as well, hence >=.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) {
        return false;
    }
    const bool answers =
        connect(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    close(socketFd);
    return answers;
}

} // namespace frontend
