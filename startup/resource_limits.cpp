/*
 * Reads the limits the system sets on this process and puts the one in the way into a Czech
 * phrase, an empty string standing for no obstacle. Before Qt starts, two checks compare the soft
 * limits on descriptors and address space with fixed needs, and main() ends the program on the
 * first that returns text. After a thread has failed to start, the cause is sought in the control
 * group, then the address space, then the user's process limit. No state is kept between calls, so
 * an answer holds only for the moment it is given.
 */
#include "startup/resource_limits.h"

#include <cstdlib>
#include <fstream>

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>

namespace startup {

namespace {

// Beside the standard streams: what the program keeps open (nine, one more with the
// accessibility bus) and a file read now and then.
constexpr long descriptorsNeeded = 11;
constexpr rlim_t addressSpaceNeeded = 128 * 1024 * 1024;

// The soft limit of `resource`; none where it cannot be read.
rlim_t softLimit(int resource)
{
    rlimit limit{};
    return getrlimit(resource, &limit) == 0 ? limit.rlim_cur : RLIM_INFINITY;
}

// A file that is missing or unreadable gives an empty string, which the control group check takes
// as no limit.
std::string firstLine(const std::string &path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The task limit of the program's control group where it is reached, else empty: the
// unified hierarchy's line ("0::/user.slice/…") or the pids controller's of version 1
// ("8:pids:/user.slice/…").
std::string controlGroupLimitReached()
{
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        // The commas added at both ends let a controller match only by its whole name: "cpu,pids"
        // becomes ",cpu,pids,", and the empty field of "0::/user.slice" becomes ",,".
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        std::string folder;
        if (controllers == ",,") {
            folder = "/sys/fs/cgroup" + line.substr(second + 1);
        } else if (controllers.find(",pids,") != std::string::npos) {
            folder = "/sys/fs/cgroup/pids" + line.substr(second + 1);
        } else {
            continue;
        }
        const std::string most = firstLine(folder + "/pids.max");
        const std::string running = firstLine(folder + "/pids.current");
        // "max" stands for no limit. One task short of the limit already counts as reached: with
        // 99 running and a limit of 100, 99 + 1 >= 100 holds.
        if (!most.empty() && most != "max" && !running.empty() &&
            std::strtol(running.c_str(), nullptr, 10) + 1 >=
                std::strtol(most.c_str(), nullptr, 10)) {
            return most;
        }
    }
    return "";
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
    // Without /proc each number is probed instead: F_GETFD fails on a closed descriptor and
    // changes nothing on an open one. Descriptors from 4096 up are not counted.
    for (int descriptor = 0; descriptor < 4096; ++descriptor) {
        open += fcntl(descriptor, F_GETFD) != -1;
    }
    return open;
}

// Whether a thread's stack, of the size Qt's threads reserve, still finds room.
bool roomForAStack()
{
    pthread_attr_t attributes;
    // 8 MB stands in where the default attributes cannot be read.
    std::size_t size = 8 << 20;
    if (pthread_attr_init(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    // PROT_NONE reserves addresses, which RLIMIT_AS counts, without using memory for them.
    void *room = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    munmap(room, size);
    return true;
}

} // namespace

std::string addressSpaceUsedUp()
{
    const rlim_t limit = softLimit(RLIMIT_AS);
    return limit != RLIM_INFINITY && !roomForAStack()
               ? "systém dovoluje programu jen " + std::to_string(limit >> 20) +
                     " MB adresního prostoru (ulimit -v)"
               : "";
}

std::string threadLimitReached()
{
    if (const std::string most = controlGroupLimitReached(); !most.empty()) {
        return "skupina procesů programu (cgroup) dovoluje nejvýše " + most +
               " procesů a vláken (pids.max, v systemd TasksMax)";
    }
    if (std::string shortOfRoom = addressSpaceUsedUp(); !shortOfRoom.empty()) {
        return shortOfRoom;
    }
    // Reached by elimination: the user's processes are not counted here, so the two measured
    // causes must come first.
    if (const rlim_t limit = softLimit(RLIMIT_NPROC); limit != RLIM_INFINITY) {
        return "uživatel má spuštěno tolik procesů a vláken, kolik mu systém dovolí (" +
               std::to_string(limit) + ", ulimit -u)";
    }
    return "systém žádné další nedovolí";
}

std::string descriptorsProblem()
{
    const rlim_t limit = softLimit(RLIMIT_NOFILE);
    const long open = openDescriptors();
    // Infinity is tested before the cast, since as a long it would turn negative and look like a
    // shortage. With 3 open, a limit of 14 passes (14 - 3 = 11) and 13 does not.
    if (limit == RLIM_INFINITY || static_cast<long>(limit) - open >= descriptorsNeeded) {
        return "";
    }
    return "program potřebuje nejméně " + std::to_string(descriptorsNeeded) +
           " volných popisovačů souborů, systém mu dovoluje " + std::to_string(limit) +
           " a otevřeno je už " + std::to_string(open) + " (ulimit -n)";
}

std::string addressSpaceProblem()
{
    const rlim_t limit = softLimit(RLIMIT_AS);
    // RLIM_INFINITY is the largest rlim_t, so an unlimited or unreadable limit passes here too.
    if (limit >= addressSpaceNeeded) {
        return "";
    }
    return "program potřebuje nejméně " + std::to_string(addressSpaceNeeded >> 20) +
           " MB adresního prostoru, systém mu dovoluje " + std::to_string(limit >> 20) +
           " MB (ulimit -v)";
}

void shareTheHeapUnderAnAddressLimit()
{
    if (softLimit(RLIMIT_AS) != RLIM_INFINITY) {
        // The cap does not remove heaps that threads already have, so this belongs before the
        // first thread starts.
        mallopt(M_ARENA_MAX, 1);
    }
}

} // namespace startup
