#include "startup/resource_limits.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

namespace frontend {

namespace {

constexpr int toolkitThreads = 4;
constexpr rlim_t descriptorsNeeded = 32;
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

} // namespace

std::string toolkitThreadsProblem()
{
    // Side by side, as Qt's run; on a small stack, as the limit to find is the user's
    // count of tasks: stacks of the size Qt's threads reserve would stay cached, and
    // keep address space from what starts next.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    std::array<pthread_t, toolkitThreads> threads{};
    std::mutex gate;
    gate.lock();
    int started = 0;
    int error = 0;
    while (started < toolkitThreads &&
           (error = pthread_create(&threads[started], &attributes, waitAtTheGate, &gate)) == 0) {
        ++started;
    }
    gate.unlock();
    pthread_attr_destroy(&attributes);
    for (int i = 0; i < started; ++i) {
        pthread_join(threads[i], nullptr);
    }
    return error == 0 ? "" : threadsProblem(error);
}

std::string threadsProblem(int error)
{
    const std::string cause = error == EAGAIN ? "uživatel má spuštěno tolik procesů a vláken, "
                                                "kolik mu systém dovolí (ulimit -u)"
                                              : std::strerror(error);
    return "nelze spustit vlákna, bez nichž Qt nepracuje: " + cause;
}

std::string descriptorsProblem()
{
    const rlim_t limit = softLimit(RLIMIT_NOFILE);
    if (limit >= descriptorsNeeded) {
        return "";
    }
    return "program potřebuje nejméně " + std::to_string(descriptorsNeeded) +
           " otevřených souborů najednou, systém mu dovoluje " + std::to_string(limit) +
           " (ulimit -n)";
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

} // namespace frontend
