#include "startup/start_watchdog.h"

#include <QCoreApplication>
#include <QTimer>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace startup {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto lookEvery = std::chrono::milliseconds(100);
constexpr auto loopWatchedFor = std::chrono::seconds(3);

std::string variable(const char *name)
{
    return qgetenv(name).toStdString();
}

// Calls `look` with the /proc folder of each of the program's threads but the
// watchdog's.
template <typename Look> void forEachOtherThread(pid_t watchdog, Look look)
{
    DIR *tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return;
    }
    while (const dirent *task = readdir(tasks)) {
        if (task->d_name[0] != '.' && std::atoi(task->d_name) != watchdog) {
            look(std::string("/proc/self/task/") + task->d_name);
        }
    }
    closedir(tasks);
}

// What the program's other threads have done so far: their switches in and out of the
// processor and their time on it, as the kernel counts them for each thread (a thread
// that waits does not move them). Not Qt's readers of the display's events, which wake
// for whatever the desktop does (another program's window, a selection changing
// hands); the thread they read a reply for wakes with it.
std::string stirrings(pid_t watchdog)
{
    std::string all;
    forEachOtherThread(watchdog, [&all](const std::string &folder) {
        std::string name;
        std::getline(std::ifstream(folder + "/comm"), name);
        if (name == "QXcbEventQueue" || name.rfind("WaylandEventThr", 0) == 0) {
            return;
        }
        std::ifstream status(folder + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches") != std::string::npos) {
                all += line;
            }
        }
        std::ifstream scheduled(folder + "/schedstat");
        for (std::string line; std::getline(scheduled, line);) {
            all += line;
        }
    });
    return all;
}

// The server at the other end of a connected socket, named as the environment names
// it; empty for another kind of descriptor.
std::string serverAt(int descriptor)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(descriptor, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        return "";
    }
    const std::string session = variable("DBUS_SESSION_BUS_ADDRESS");
    std::string where; // a socket's path, or "port=N"
    if (address.ss_family == AF_UNIX) {
        const auto &unix = reinterpret_cast<const sockaddr_un &>(address);
        const std::size_t size = length - offsetof(sockaddr_un, sun_path);
        where = size == 0                  ? ""
                : unix.sun_path[0] == '\0' ? std::string(unix.sun_path + 1, size - 1)
                                           : std::string(unix.sun_path);
        if (where.find("/.X11-unix/X") != std::string::npos) {
            return "X server displeje " + variable("DISPLAY");
        }
        const std::string wayland =
            variable("WAYLAND_DISPLAY").empty() ? "wayland-0" : variable("WAYLAND_DISPLAY");
        if (!where.empty() && where.size() >= wayland.size() &&
            where.compare(where.size() - wayland.size(), wayland.size(), wayland) == 0) {
            return "kompozitor Waylandu " + wayland;
        }
        if (where.empty()) { // a pair of sockets: the session bus's unixexec: form
            return "sběrnici D-Bus sezení (" + session + ")";
        }
    } else if (address.ss_family == AF_INET || address.ss_family == AF_INET6) {
        const in_port_t port =
            ntohs(address.ss_family == AF_INET
                      ? reinterpret_cast<const sockaddr_in &>(address).sin_port
                      : reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
        // DISPLAY's "host:N.S" over TCP: port 6000 + N.
        const std::string display = variable("DISPLAY");
        const std::size_t colon = display.rfind(':');
        if (colon != std::string::npos && port == 6000 + std::atoi(display.c_str() + colon + 1)) {
            return "X server displeje " + display;
        }
        where = "port=" + std::to_string(port);
    } else {
        return "";
    }
    const bool inSession = session.empty() ? where == variable("XDG_RUNTIME_DIR") + "/bus"
                                           : session.find(where) != std::string::npos;
    return inSession ? "sběrnici D-Bus sezení (" +
                           (session.empty() ? "unix:path=" + where : session) + ")"
                     : "sběrnici přístupnosti";
}

// The servers the program's threads wait on, each wait for one connection: the
// kernel tells what call a thread waits in and its arguments.
std::set<std::string> serversWaitedOn(pid_t watchdog)
{
    std::set<std::string> servers;
    forEachOtherThread(watchdog, [&servers](const std::string &folder) {
        std::ifstream file(folder + "/syscall");
        long call = -1;
        unsigned long first = 0, second = 0;
        file >> call >> std::hex >> first >> second;
        int descriptor = -1;
        if (call == SYS_ppoll
#ifdef SYS_poll
            || call == SYS_poll
#endif
        ) {
            pollfd waited{};
            const iovec into{&waited, sizeof waited};
            const iovec from{reinterpret_cast<void *>(first), sizeof waited};
            if (second == 1 && process_vm_readv(getpid(), &into, 1, &from, 1, 0) == sizeof waited) {
                descriptor = waited.fd;
            }
        } else if (call == SYS_read || call == SYS_recvmsg || call == SYS_recvfrom) {
            descriptor = static_cast<int>(first);
        }
        if (const std::string server = descriptor >= 0 ? serverAt(descriptor) : "";
            !server.empty()) {
            servers.insert(server);
        }
    });
    return servers;
}

std::string silence()
{
    std::set<std::string> servers = serversWaitedOn(static_cast<pid_t>(syscall(SYS_gettid)));
    const std::string seconds = std::to_string(StartWatchdog::patience.count()) + " s";
    // The display's event reader always waits on it: a bus waited on is what stalls.
    for (const std::string &server : servers) {
        if (server.rfind("sběrnic", 0) == 0) {
            return "spuštění čeká na " + server + ", která už " + seconds + " neodpovídá";
        }
    }
    if (!servers.empty()) {
        return "spuštění čeká na " + *servers.begin() + ", který už " + seconds + " neodpovídá";
    }
    return "spuštění programu stojí už " + seconds + " a nečeká na žádný známý server";
}

// Held by the caller until every thread has started, so that all count at once.
void *waitAtTheGate(void *gate)
{
    const std::lock_guard passing(*static_cast<std::mutex *>(gate));
    return nullptr;
}

// Whether `count` threads can run at once beside those running now, under the
// process limits (the user's, the control group's).
bool roomForThreads(int count)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    std::vector<pthread_t> threads(static_cast<std::size_t>(count));
    std::mutex gate;
    gate.lock();
    std::size_t started = 0;
    while (started < threads.size() &&
           pthread_create(&threads[started], &attributes, waitAtTheGate, &gate) == 0) {
        ++started;
    }
    gate.unlock();
    pthread_attr_destroy(&attributes);
    for (std::size_t i = 0; i < started; ++i) {
        pthread_join(threads[i], nullptr);
    }
    return started == threads.size();
}

} // namespace

struct StartWatchdog::State
{
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    pthread_t thread{};
    bool watching = false;

    void watch();
    void stop();
};

void StartWatchdog::State::watch()
{
    const auto watchdog = static_cast<pid_t>(syscall(SYS_gettid));
    std::unique_lock lock(mutex);
    std::string last = stirrings(watchdog);
    Clock::time_point stirred = Clock::now();
    while (!changed.wait_for(lock, lookEvery, [this] { return stopping; })) {
        if (std::string now = stirrings(watchdog); now != last) {
            last = std::move(now);
            stirred = Clock::now();
        } else if (Clock::now() - stirred >= patience) {
            std::fprintf(stderr, "Project1: %s\n", silence().c_str());
            std::fflush(stderr);
            _exit(1);
        }
    }
}

void StartWatchdog::State::stop()
{
    if (!watching) {
        return;
    }
    {
        const std::lock_guard lock(mutex);
        stopping = true;
        changed.notify_all();
    }
    pthread_join(thread, nullptr);
    watching = false;
}

StartWatchdog::StartWatchdog(int threadsQtStarts) : state_(std::make_shared<State>())
{
    // Only beside every thread Qt starts: the watchdog must not be why one of them
    // cannot start. A small stack keeps it out of the way of an address-space limit.
    if (!roomForThreads(threadsQtStarts + 1)) {
        return;
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    state_->watching = pthread_create(
                           &state_->thread, &attributes,
                           [](void *state) -> void * {
                               static_cast<State *>(state)->watch();
                               return nullptr;
                           },
                           state_.get()) == 0;
    pthread_attr_destroy(&attributes);
}

StartWatchdog::~StartWatchdog()
{
    state_->stop();
}

void StartWatchdog::watchTheEventLoop()
{
    QTimer::singleShot(loopWatchedFor, QCoreApplication::instance(),
                       [state = state_] { state->stop(); });
}

} // namespace startup
