#include "frontend/session_bus.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace frontend {

namespace {

bool isSet(const char *value)
{
    return value != nullptr && *value != '\0';
}

} // namespace

std::string addressSparingAHopelessBusLaunch(const BusEnvironment &environment)
{
    // A bus named, a bus at the session's usual place, no X display to start one for,
    // or a launcher that may well start one: D-Bus does not fork for nothing.
    if (environment.address != nullptr || !isSet(environment.display) ||
        access(environment.launcher, X_OK) == 0) {
        return {};
    }
    const std::string usual = isSet(environment.runtimeDirectory)
                                  ? std::string(environment.runtimeDirectory) + "/bus"
                                  : "/run/user/" + std::to_string(environment.userId) + "/bus";
    struct stat status
    {
    };
    if (isSet(environment.runtimeDirectory) && stat(usual.c_str(), &status) == 0 &&
        S_ISSOCK(status.st_mode)) {
        return {};
    }
    return "unix:path=" + usual;
}

void spareAHopelessBusLaunch()
{
    // Debian's libdbus runs its launcher from here.
    const std::string address = addressSparingAHopelessBusLaunch(
        {std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("DISPLAY"),
         std::getenv("XDG_RUNTIME_DIR"), getuid(), "/usr/bin/dbus-launch"});
    if (!address.empty()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 0);
    }
}

} // namespace frontend
