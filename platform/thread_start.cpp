/*
 * Creates a thread whose starting affinity is the caller's cores less one, then lets the thread
 * itself restore the full set before its body runs. A heap-allocated Start carries the body,
 * argument and cores across. Once creation succeeds it belongs to the new thread; until then the
 * creator must free it.
 */
#include "platform/thread_start.h"

#include <sched.h>

#include <new>

namespace platform {

namespace {

struct Start
{
    void (*body)(void *);
    void *argument;
    cpu_set_t cores;
    bool placed;
};

void *run(void *data)
{
    // Copied so that the heap block is freed before the body runs, however long that takes.
    const Start start = *static_cast<Start *>(data);
    delete static_cast<Start *>(data);
    if (start.placed) {
        pthread_setaffinity_np(pthread_self(), sizeof start.cores, &start.cores);
    }
    start.body(start.argument);
    return nullptr;
}

} // namespace

bool startThreadAwayFrom(int core, pthread_t &thread, void (*body)(void *), void *argument)
{
    Start *start = new (std::nothrow) Start{body, argument, {}, false};
    if (start == nullptr) {
        return false;
    }
    // Where the caller's cores cannot be read (more than a cpu_set_t holds) or leave no
    // other, the thread starts wherever the system puts it.
    const bool coresKnown = sched_getaffinity(0, sizeof start->cores, &start->cores) == 0;
    cpu_set_t others = start->cores;
    if (core >= 0 && core < CPU_SETSIZE) {
        CPU_CLR(core, &others);
    }
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        delete start;
        return false;
    }
    // Set before pthread_create, since the new thread reads and frees Start. With cores 0 to 3 and
    // core 2 excluded, three of four remain and placement applies; if the core was not among the
    // caller's, the counts match and no affinity is set.
    start->placed = coresKnown && CPU_COUNT(&others) > 0 &&
                    CPU_COUNT(&others) < CPU_COUNT(&start->cores) &&
                    pthread_attr_setaffinity_np(&attributes, sizeof others, &others) == 0;
    bool started = pthread_create(&thread, &attributes, run, start) == 0;
    pthread_attr_destroy(&attributes);
    // A failed creation never ran run(), so Start is still owned here and can be reused for a try
    // with default attributes.
    if (!started && start->placed) {
        start->placed = false;
        started = pthread_create(&thread, nullptr, run, start) == 0;
    }
    if (!started) {
        delete start;
    }
    return started;
}

} // namespace platform
