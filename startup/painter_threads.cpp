#include "startup/painter_threads.h"

#include <QLibraryInfo>
#include <QSemaphore>
#include <QThreadPool>
#include <QVersionNumber>

#include <cerrno>
#include <memory>

#include <pthread.h>

namespace startup {

namespace {

// A helper that has not run by then never started.
constexpr int helperStartsWithinMs = 5000;

void *returnAtOnce(void *)
{
    return nullptr;
}

} // namespace

int painterHelperThreads()
{
    return QLibraryInfo::version() >= QVersionNumber(6, 8) ? 0 : 1;
}

int startPainterHelper()
{
    // Read once, when Qt Gui first asks for its pool; set, whatever its value, it
    // switches the pool off.
    qputenv("QT_NO_GUI_THREADPOOL", "1");
    // From 6.8 on, Qt's painter has that pool and leaves the global one alone.
    if (painterHelperThreads() == 0) {
        return 0;
    }
    // A thread with the pool's stack, started and joined first, tells at once why none
    // can start; where it can, glibc keeps its stack for the helper that follows.
    pthread_t probe{};
    if (const int error = pthread_create(&probe, nullptr, returnAtOnce, nullptr); error != 0) {
        return error;
    }
    pthread_join(probe, nullptr);
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    // Shared: a helper that starts after the wait has given up still finds it.
    const auto started = std::make_shared<QSemaphore>();
    pool->start([started] { started->release(); });
    return started->tryAcquire(1, helperStartsWithinMs) ? 0 : EAGAIN;
}

} // namespace startup
