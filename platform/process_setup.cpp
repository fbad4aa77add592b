#include "platform/process_setup.h"

#include <csignal>
#include <cstddef>

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

namespace platform {

namespace {

// The deepest thread of the program paints or waits on a descriptor.
constexpr std::size_t threadStackSize = 1024 * 1024;

} // namespace

void setUpProcess()
{
    // The fonts' loading and Qt's start-up, both allocating busily, waited on a shared
    // heap's lock some seventy times a start, each wait a sleep and a wake-up.
    rlimit addressSpace{};
    const bool unlimited =
        getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur == RLIM_INFINITY;
    mallopt(M_ARENA_MAX, unlimited ? 2 : 1);
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_setstacksize(&attributes, threadStackSize);
        pthread_setattr_default_np(&attributes);
        pthread_attr_destroy(&attributes);
    }
    // A sound server or pipe that goes away mid-tone must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace platform
