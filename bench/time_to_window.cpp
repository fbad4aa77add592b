// Starts a program and waits, on the X server itself, for its top-level window of a
// given title to be mapped; then prints the time since the start and the CPU time
// the program's threads used until then, both in milliseconds, and ends the program.
// Watching map events spares the measurement the cost of a polling tool, which on a
// machine of two cores competes with the program it measures. Meant for a display
// with no window manager, where top-level windows are children of the root.
//   time_to_window TITLE PROGRAM [ARGUMENTS...]
#include "bench/window_title.h"

#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

extern char **environ;

namespace {

// Time on a CPU of every live thread of the process, from the scheduler's own count.
double cpuMilliseconds(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    DIR *tasks = opendir(folder.c_str());
    double nanoseconds = 0;
    while (tasks) {
        const dirent *entry = readdir(tasks);
        if (!entry) {
            break;
        }
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream stat(folder + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (stat >> onCpu) {
            nanoseconds += onCpu;
        }
    }
    if (tasks) {
        closedir(tasks);
    }
    return nanoseconds / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: time_to_window TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "time_to_window: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root,
                                                                       XCB_CW_EVENT_MASK, &mask));

    const auto start = std::chrono::steady_clock::now();
    // The program's own output would mix with the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[2], &quiet, nullptr, argv + 2, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "time_to_window: cannot start %s: %s\n", argv[2],
                     std::strerror(spawned));
        return 1;
    }
    // Waits in slices, so that a program that ends or hangs before its window shows
    // is reported rather than waited for.
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (int slice = 0; slice < 300; ++slice) {
        poll(&display, 1, 100);
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window =
                mapped ? reinterpret_cast<xcb_map_notify_event_t *>(event)->window : 0;
            std::free(event);
            if (mapped && windowTitle(connection, window) == title) {
                const double elapsed = std::chrono::duration<double, std::milli>(
                                           std::chrono::steady_clock::now() - start)
                                           .count();
                std::printf("%.1f %.1f\n", elapsed, cpuMilliseconds(pid));
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
                xcb_disconnect(connection);
                return 0;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "time_to_window: %s ended before its window was mapped\n",
                         argv[2]);
            return 1;
        }
    }
    std::fprintf(stderr, "time_to_window: no window \"%s\" within 30 s\n", argv[1]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
}
