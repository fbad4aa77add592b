#include "startup/resource_limits.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

namespace startup {

namespace {

// Beside the standard streams: what the program keeps open (nine, one more with the
// accessibility bus) and a file read now and then.
constexpr long descriptorsNeeded = 11;
constexpr rlim_t addressSpaceNeeded = 128 * 1024 * 1024;

// Held by the caller until every thread has started, so that all count at once.
void *waitAtTheGate(void *gate)
{
    const std::lock_guard passing(*static_cast<std::mutex *>(gate));
    return nullptr;
}

// The soft limit of `resource`; none where it cannot be read.
rlim_t softLimit(int resource)
{
    rlimit limit{};
    return getrlimit(resource, &limit) == 0 ? limit.rlim_cur : RLIM_INFINITY;
}

std::string firstLine(const std::string &path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The tasks the program's control group allows ("max": no limit), and those it runs.
std::pair<std::string, std::string> controlGroupTasks()
{
    // The unified hierarchy's line: "0::/user.slice/…".
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        if (line.rfind("0::", 0) == 0) {
            const std::string folder = "/sys/fs/cgroup" + line.substr(3);
            return {firstLine(folder + "/pids.max"), firstLine(folder + "/pids.current")};
        }
    }
    return {};
}

long openDescriptors()
{
    long open = 0;
    if (DIR *folder = opendir("/proc/self/fd"); folder != nullptr) {
        while (const dirent *entry = readdir(folder)) {
            open += entry->d_name[0] != '.';
        }
        closedir(folder);
        return open - 1; // the folder's own
    }
    for (int descriptor = 0; descriptor < 4096; ++descriptor) {
        open += fcntl(descriptor, F_GETFD) != -1;
    }
    return open;
}

} // namespace

int platformThreads(const std::string &platform)
{
    return platform.rfind("xcb", 0) == 0 ? 2 : 3;
}

std::string threadsProblem(int count)
{
    // Side by side, as Qt's run; on a small stack, as the limit to find is the count of
    // tasks: stacks of the size Qt's threads reserve would stay cached, and keep address
    // space from what starts next.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    std::vector<pthread_t> threads(static_cast<std::size_t>(count));
    std::mutex gate;
    gate.lock();
    std::size_t started = 0;
    int error = 0;
    while (started < threads.size() &&
           (error = pthread_create(&threads[started], &attributes, waitAtTheGate, &gate)) == 0) {
        ++started;
    }
    gate.unlock();
    pthread_attr_destroy(&attributes);
    for (std::size_t i = 0; i < started; ++i) {
        pthread_join(threads[i], nullptr);
    }
    return error == 0 ? "" : threadsError(error);
}

std::string threadsError(int error)
{
    std::string cause = std::strerror(error);
    if (error == EAGAIN) {
        const auto [most, running] = controlGroupTasks();
        if (!most.empty() && most != "max" && !running.empty() &&
            std::strtol(running.c_str(), nullptr, 10) + 1 >=
                std::strtol(most.c_str(), nullptr, 10)) {
            cause = "skupina procesů programu (cgroup) dovoluje nejvýše " + most +
                    " procesů a vláken (pids.max, v systemd TasksMax)";
        } else if (const rlim_t limit = softLimit(RLIMIT_NPROC); limit != RLIM_INFINITY) {
            cause = "uživatel má spuštěno tolik procesů a vláken, kolik mu systém dovolí (" +
                    std::to_string(limit) + ", ulimit -u)";
        }
    }
    return "nelze spustit vlákna, bez nichž Qt nepracuje: " + cause;
}

std::string descriptorsProblem()
{
    const rlim_t limit = softLimit(RLIMIT_NOFILE);
    const long open = openDescriptors();
    if (limit == RLIM_INFINITY || static_cast<long>(limit) - open >= descriptorsNeeded) {
        return "";
    }
    return "program potřebuje nejméně " + std::to_string(descriptorsNeeded) +
           " volných popisovačů souborů, systém mu dovoluje " + std::to_string(limit) +
           " a otevřeno je už " + std::to_string(open) + " (ulimit -n)";
}

void shareTheHeapUnderAnAddressLimit()
{
    if (softLimit(RLIMIT_AS) != RLIM_INFINITY) {
        mallopt(M_ARENA_MAX, 1);
    }
}

std::string addressSpaceProblem()
{
    const rlim_t limit = softLimit(RLIMIT_AS);
    if (limit >= addressSpaceNeeded) {
        return "";
    }
    return "program potřebuje nejméně " + std::to_string(addressSpaceNeeded >> 20) +
           " MB adresního prostoru, systém mu dovoluje " + std::to_string(limit >> 20) +
           " MB (ulimit -v)";
}

} // namespace startup
