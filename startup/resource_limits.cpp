#include "startup/resource_limits.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <pthread.h>
#include <sys/resource.h>

namespace frontend {

namespace {

constexpr int toolkitThreads = 3;
constexpr rlim_t descriptorsNeeded = 32;
constexpr rlim_t addressSpaceNeeded = 128 * 1024 * 1024;

// Held by the caller until every thread has started, so that all count at once.
void *waitAtTheGate(void *gate)
{
    const std::lock_guard passing(*static_cast<std::mutex *>(gate));
    return nullptr;
}

void *doNothing(void *)
{
    return nullptr;
}

// Why a thread could not start, in the user's terms: pthread_create says EAGAIN both
// where the user runs as many tasks as allowed and where a stack finds no room, which
// a thread on a small stack tells apart.
std::string causeOf(int error)
{
    if (error != EAGAIN) {
        return std::strerror(error);
    }
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_t thread{};
    const bool smallOneStarts = pthread_create(&thread, &attributes, doNothing, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    if (!smallOneStarts) {
        return "uživatel má spuštěno tolik procesů a vláken, kolik mu systém dovolí (ulimit -u)";
    }
    pthread_join(thread, nullptr);
    return "nezbývá adresní prostor pro jejich zásobníky (ulimit -v)";
}

} // namespace

std::string toolkitThreadsProblem()
{
    // Side by side, as Qt's run, and on the stack that Qt's get.
    std::array<pthread_t, toolkitThreads> threads{};
    std::mutex gate;
    gate.lock();
    int started = 0;
    int error = 0;
    while (started < toolkitThreads &&
           (error = pthread_create(&threads[started], nullptr, waitAtTheGate, &gate)) == 0) {
        ++started;
    }
    gate.unlock();
    for (int i = 0; i < started; ++i) {
        pthread_join(threads[i], nullptr);
    }
    return error == 0 ? "" : "nelze spustit vlákna, bez nichž Qt nepracuje: " + causeOf(error);
}

std::string descriptorsProblem()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= descriptorsNeeded) {
        return "";
    }
    return "program potřebuje nejméně " + std::to_string(descriptorsNeeded) +
           " otevřených souborů najednou, systém mu dovoluje " + std::to_string(limit.rlim_cur) +
           " (ulimit -n)";
}

std::string addressSpaceProblem()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur >= addressSpaceNeeded) {
        return "";
    }
    return "program potřebuje nejméně " + std::to_string(addressSpaceNeeded >> 20) +
           " MB adresního prostoru, systém mu dovoluje " + std::to_string(limit.rlim_cur >> 20) +
           " MB (ulimit -v)";
}

} // namespace frontend
